#pragma once
// The studio's state, which its procedures and handlers share, alive for the whole
// run: the node tables and the history (their rules are window-free, in the core
// layer), the picture kept for repaints, the pen, the start folder and the
// exercise. It is one object, so that one reset brings all of it back to the start.
#include <QByteArray>
#include <QPoint>
#include <QString>
#include <cstdint>

#include "gridstudio/drawing_history.h"
#include "gridstudio/exercise_file.h"
#include "gridstudio/plane_geometry.h"
#include "surface/bitmap.h"

namespace gridstudio {

struct StudioState : NodeTables, DrawingHistory {
    surface::Bitmap BackingPicture;          // the last saved picture of the work area
    QPoint PenPosition{kOriginX, kOriginY};  // where the next joined line starts
    QString StartDirectory;                  // the current directory at start
    // The exercise: the open file, the last line read (without its line end) and
    // the target that line gave.
    ExerciseFileReader ExerciseFile;
    QByteArray CurrentLine;
    std::int32_t TargetX = 0, TargetY = 0;

    // As at program start, in the order the main window's creation has it: the pen
    // at the origin, no picture kept, the start folder, the node tables filled, an
    // empty history; and no exercise open.
    void reset();
};

extern StudioState Studio;

}  // namespace gridstudio
