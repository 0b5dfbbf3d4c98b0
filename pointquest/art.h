#pragma once
// The game's pictures, built into the program.
#include <QIcon>
#include <QImage>

namespace pointquest {

QIcon mainIcon();
QIcon helpIcon();
// The small picture of the About window.
QImage aboutPicture();

}  // namespace pointquest
