#pragma once
// The game's start: its state as at program start, the application title, then the
// main window and the About and Help windows, hidden until the menu shows them. The
// windows live as long as this object.
namespace pointquest {

class GameWindows {
public:
    GameWindows();
    ~GameWindows();
    GameWindows(const GameWindows&) = delete;
    GameWindows& operator=(const GameWindows&) = delete;
};

}  // namespace pointquest
