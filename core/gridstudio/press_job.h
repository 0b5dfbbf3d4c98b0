#pragma once
// What a press on the work area does, chosen from the notebook's page, whether an
// exercise is open and the two "Заливка" switches; window-free, so that the choice
// is tested without a window.
namespace gridstudio {

// The notebook's pages, by their index.
enum NotebookPage { kFreeDrawingPage = 0, kExercisePage = 1, kHelpPage = 2 };

enum class PressJob {
    None,
    PlacePoint,          // free drawing: a point, snapped or exact, in the current colour
    FillCell,            // free drawing in fill mode, in the current colour
    FillCellUnopened,    // the exercise page's fill while no exercise is open
    AnswerTarget,        // an open exercise: the press is judged against the target
    FillCellInExercise,  // an open exercise in fill mode
};

struct PressState {
    int page = kFreeDrawingPage;
    int exerciseActive = 0;  // 1 while an exercise is open
    int fillMode = 0;        // 1 in fill mode
    int exerciseFill = 0;    // the exercise page's "Заливка" switch, 1 for fill
};

PressJob ChoosePressJob(const PressState& s);

}  // namespace gridstudio
