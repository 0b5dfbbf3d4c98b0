#include "gridstudio/studio_windows.h"

#include "gridstudio/Unit1.h"
#include "gridstudio/about_box.h"
#include "gridstudio/exercise_file.h"
#include "surface/application.h"

namespace gridstudio {

StudioWindows::StudioWindows() {
    surface::Application::setTitle(kApplicationTitle);
    // Set before FormCreate runs, as its setters run handlers that reach the
    // controls through Form1.
    Form1 = new TForm1();
    Form1->FormCreate();
    AboutBox = new TAboutBox();
}

StudioWindows::~StudioWindows() {
    delete AboutBox;
    AboutBox = nullptr;
    // Hidden first, so that the keyboard focus leaves while every control is still
    // whole: a control's focus-out handler may reach the window's other controls.
    Form1->hide();
    delete Form1;
    Form1 = nullptr;
    Studio.ExerciseFile.close();
}

}  // namespace gridstudio
