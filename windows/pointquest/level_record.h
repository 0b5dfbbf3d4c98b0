#pragma once
// The class journal's record of the level in play: Start begins a run, a wrong click
// on the board is a miss, the last point marked finishes it, and another level,
// Start again or the window's end leaves it. It records nothing without a journal.
#include "surface/task_record.h"

namespace pointquest {

extern surface::TaskRecorder LevelRecord;

}  // namespace pointquest
