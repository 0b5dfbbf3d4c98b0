#pragma once
// The finished picture of a level as the pupil sees it, drawn by the game itself.
#include <QImage>
#include <QString>

namespace coordcheck {

// The game's main window, offscreen, loads the file through its level command from a
// scratch folder, is started, and has every target hit through its click handler, as
// far as the pupil can hit them: the play stops at a target off the board. The
// board's pixels; a null image when the file could not be copied for the game.
QImage drawLevelPicture(const QString& path);

}  // namespace coordcheck
