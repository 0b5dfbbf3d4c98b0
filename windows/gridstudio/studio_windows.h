#pragma once
// The studio's start and end: the exercise state as at program start, the
// application title, then the main window Form1 (whose creation runs FormCreate) and
// the About window AboutBox, hidden until the toolbar shows it. The windows live as
// long as this object; the caller shows Form1. With a journal, the runs of exercises
// are recorded in it (gridstudio/exercise_record.h); it must outlive this object.
namespace surface {
class ClassJournal;
}

namespace gridstudio {

class StudioWindows {
public:
    explicit StudioWindows(surface::ClassJournal* journal = nullptr);
    // Deletes both windows and closes an exercise file still open.
    ~StudioWindows();
    StudioWindows(const StudioWindows&) = delete;
    StudioWindows& operator=(const StudioWindows&) = delete;
};

}  // namespace gridstudio
