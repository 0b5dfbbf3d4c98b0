#pragma once
// The studio's start and end: the exercise state as at program start, the
// application title, then the main window Form1 (whose creation runs FormCreate) and
// the About window AboutBox, hidden until the toolbar shows it. The windows live as
// long as this object; the caller shows Form1.
namespace gridstudio {

class StudioWindows {
public:
    StudioWindows();
    // Deletes both windows and closes an exercise file still open.
    ~StudioWindows();
    StudioWindows(const StudioWindows&) = delete;
    StudioWindows& operator=(const StudioWindows&) = delete;
};

}  // namespace gridstudio
