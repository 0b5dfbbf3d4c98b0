#include "gridstudio/studio_windows.h"

#include "gridstudio/Unit1.h"
#include "gridstudio/about_box.h"
#include "gridstudio/exercise_file.h"
#include "gridstudio/exercise_record.h"
#include "surface/application.h"

namespace gridstudio {

surface::TaskRecorder ExerciseRecord;

StudioWindows::StudioWindows(surface::ClassJournal* journal) {
    ExerciseRecord.attach(journal);
    surface::Application::setTitle(kApplicationTitle);
    // Set before FormCreate runs, as its setters run handlers that reach the
    // controls through Form1.
    Form1 = new TForm1();
    Form1->FormCreate();
    AboutBox = new TAboutBox();
}

StudioWindows::~StudioWindows() {
    // Closing the window leaves the exercise in play.
    ExerciseRecord.leave();
    ExerciseRecord.attach(nullptr);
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
