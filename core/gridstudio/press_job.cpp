/*
 * Picks a press action purely from the state passed in, testing the page first, then whether an
 * exercise is open, then the fill switch that belongs to that page.
 */
#include "gridstudio/press_job.h"

namespace gridstudio {

PressJob ChoosePressJob(const PressState& s) {
    if (s.page == kFreeDrawingPage && s.exerciseActive == 0) {
        if (s.fillMode == 0) return PressJob::PlacePoint;
        if (s.fillMode == 1) return PressJob::FillCell;
        return PressJob::None;
    }
    // Free drawing while exerciseActive is not 0 also ends here, so such a press does nothing.
    if (s.page != kExercisePage) return PressJob::None;
    if (s.exerciseActive == 0) return s.exerciseFill == 1 ? PressJob::FillCellUnopened : PressJob::None;
    if (s.exerciseActive != 1) return PressJob::None;
    if (s.exerciseFill == 0) return PressJob::AnswerTarget;
    if (s.exerciseFill == 1) return PressJob::FillCellInExercise;
    return PressJob::None;
}

}  // namespace gridstudio
