#pragma once
// The game's pictures, built into the program.
#include <QIcon>
#include <QImage>

namespace pointquest {

QIcon mainIcon();
QIcon helpIcon();
// The resource name of the About window's small picture.
QString aboutPictureFile();

}  // namespace pointquest
