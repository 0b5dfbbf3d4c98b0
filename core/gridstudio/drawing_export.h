#pragma once
// A drawing of page "Режим 1" turned into a file that plays it back: an exercise for
// page "Режим 2" or a level of the game. Both are written from the live history
// entries in plane units, and the result says what the teacher must be told: points
// moved to grid nodes, what the file cannot hold, or why nothing was written.
#include <span>
#include <string>

#include "gridstudio/drawing_history.h"

namespace gridstudio {

enum class DrawingFileKind { Exercise, Level };

struct DrawingFile {
    bool write = false;   // false: nothing is to be written, and message says why
    std::string bytes;    // the whole file: ASCII, every line ended by CR LF
    std::string message;  // for an information box, UTF-8; empty when all went in as drawn
};

// live: the history's live entries in drawing order; beyond: what the picture holds
// that the history does not.
DrawingFile ExportDrawing(DrawingFileKind kind, std::span<const HistoryEntry> live, const NotInHistory& beyond);

}  // namespace gridstudio
