#pragma once
// The class journal's record of the exercise in play: opening the file begins a
// run, a wrong answer is a miss, the last line placed finishes it, and «Прервать»,
// page 2's «Очистка» or the window's end leaves it. It records nothing without a
// journal.
#include "surface/task_record.h"

namespace gridstudio {

extern surface::TaskRecorder ExerciseRecord;

}  // namespace gridstudio
