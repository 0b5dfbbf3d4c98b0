// Which job a press on the work area gets, for every page, exercise state and fill
// switch, without a window.
#include <gtest/gtest.h>

#include "gridstudio/press_job.h"

namespace gridstudio {
namespace {

TEST(PressJob, EachPageAndStateGetsItsOneJob) {
    struct Case {
        PressState state;
        PressJob job;
    } const cases[] = {
        {{kFreeDrawingPage, 0, 0, 0}, PressJob::PlacePoint},
        {{kFreeDrawingPage, 0, 1, 1}, PressJob::FillCell},
        // An open exercise takes the free-drawing page's presses away.
        {{kFreeDrawingPage, 1, 0, 0}, PressJob::None},
        {{kFreeDrawingPage, 1, 1, 1}, PressJob::None},
        // On the exercise page only the fill works before an exercise is open.
        {{kExercisePage, 0, 0, 0}, PressJob::None},
        {{kExercisePage, 0, 1, 1}, PressJob::FillCellUnopened},
        {{kExercisePage, 1, 0, 0}, PressJob::AnswerTarget},
        {{kExercisePage, 1, 1, 1}, PressJob::FillCellInExercise},
        // The exercise page follows its own switch, the free-drawing page the fill mode.
        {{kExercisePage, 1, 0, 1}, PressJob::FillCellInExercise},
        {{kFreeDrawingPage, 0, 0, 1}, PressJob::PlacePoint},
        {{kHelpPage, 0, 0, 0}, PressJob::None},
        {{kHelpPage, 1, 1, 1}, PressJob::None},
    };
    for (const Case& c : cases) {
        const PressState& s = c.state;
        EXPECT_EQ(ChoosePressJob(s), c.job) << "page " << s.page << ", exercise " << s.exerciseActive << ", fill "
                                            << s.fillMode << "/" << s.exerciseFill;
    }
}

}  // namespace
}  // namespace gridstudio
