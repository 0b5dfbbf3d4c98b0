#pragma once
// The game's start: its state as at program start, the application title, then the
// main window and the About and Help windows, hidden until the menu shows them. The
// windows live as long as this object. With a journal, the runs of levels are
// recorded in it (pointquest/level_record.h); it must outlive this object.
namespace surface {
class ClassJournal;
}

namespace pointquest {

class GameWindows {
public:
    explicit GameWindows(surface::ClassJournal* journal = nullptr);
    ~GameWindows();
    GameWindows(const GameWindows&) = delete;
    GameWindows& operator=(const GameWindows&) = delete;
};

}  // namespace pointquest
