#include "gridstudio/studio_windows.h"

#include "gridstudio/Unit1.h"
#include "gridstudio/about_box.h"
#include "gridstudio/exercise_file.h"
#include "surface/application.h"

namespace gridstudio {

StudioWindows::StudioWindows() {
    // The exercise state outlives the windows: a new start begins without a file.
    ExerciseFile.close();
    CurrentLine.clear();
    TargetX = 0;
    TargetY = 0;
    surface::Application::setTitle(kApplicationTitle);
    Form1 = new TForm1();
    AboutBox = new TAboutBox();
}

StudioWindows::~StudioWindows() {
    delete AboutBox;
    AboutBox = nullptr;
    delete Form1;
    Form1 = nullptr;
    ExerciseFile.close();
}

}  // namespace gridstudio
