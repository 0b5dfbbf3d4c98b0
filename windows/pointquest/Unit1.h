#pragma once
// The game's main window and its two procedures, which work on the game state.
#include "pointquest/game_state.h"
#include "surface/control.h"
#include "surface/controls.h"
#include "surface/form.h"
#include "surface/image.h"

namespace pointquest {

inline constexpr int kLevelCount = 10;

class TForm1 : public surface::Form {
public:
    TForm1();

    surface::Label* Label1;  // title line
    surface::Label* Label2;  // instruction line
    surface::Label* Label5;  // verdict line, its colour part of the verdict
    surface::ListBox* ListBox1;
    surface::Image* Image1;
    surface::Button* Button3;
    surface::MenuItem* MenuItem1;
    surface::MenuItem* MenuItem12;
    surface::MenuItem* MenuItem13;

    // The level command of MenuItem2 .. MenuItem11 ("Уровень 1" .. "Уровень 10"):
    // wipes the board and loads the level's file "1.txt" .. "10.txt".
    void levelCommand(int level);
    void MenuItem12Click();
    void MenuItem13Click();
    void Button3Click();
    void Image1MouseDown(surface::MouseButton button, surface::ShiftState shift, int x, int y);
    void ListBox1Click();

private:
    void redrawPicture();
    void advance();
    void finish();
};

extern TForm1* Form1;

// Loads the file T is bound to into X, Y, N and the list beside the board.
void ZAGRUZKA();
// Draws the empty board and converts X, Y into A, B.
void SETKA();

}  // namespace pointquest
