#include "pointquest/game_windows.h"

#include "pointquest/Unit1.h"
#include "pointquest/Unit2.h"
#include "pointquest/Unit3.h"
#include "pointquest/level_record.h"
#include "surface/application.h"

namespace pointquest {

surface::TaskRecorder LevelRecord;

GameWindows::GameWindows(surface::ClassJournal* journal) {
    Game.reset();
    LevelRecord.attach(journal);
    // Heads the message boxes, which a teacher reads when a level file is wrong.
    surface::Application::setTitle(QStringLiteral("Ворбинка"));
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form3 = new TForm3;
}

GameWindows::~GameWindows() {
    // Closing the window leaves the level in play.
    LevelRecord.leave();
    LevelRecord.attach(nullptr);
    // Hidden first, so that the keyboard focus leaves while every control is still
    // whole: a control's focus-out handler may reach the window's other controls.
    Form3->hide();
    Form2->hide();
    Form1->hide();
    delete Form3;
    delete Form2;
    delete Form1;
    Form1 = nullptr;
    Form2 = nullptr;
    Form3 = nullptr;
}

}  // namespace pointquest
