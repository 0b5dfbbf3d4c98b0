#include "coordcheck/exercise_picture.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

#include "coordcheck/program_run.h"
#include "gridstudio/Unit1.h"
#include "gridstudio/plane_geometry.h"
#include "gridstudio/studio_windows.h"
#include "surface/errors.h"

namespace coordcheck {

using namespace gridstudio;

QImage drawExercisePicture(const QString& path) {
    const QString source = QFileInfo(path).absoluteFilePath();
    bool fileError = false;
    const ProgramRun run([&source, &fileError](QWidget& window) {
        if (auto* dialog = qobject_cast<QFileDialog*>(&window)) {
            dialog->selectFile(source);
            return int{QDialog::Accepted};
        }
        // Any other modal window is the studio's "Ошибка при работе с файлом".
        fileError = true;
        return 0;
    });
    if (!run.isValid()) return {};

    const StudioWindows windows;
    TForm1* form = Form1;
    // Played for its picture only: in a program with a screen (the teachers' desk)
    // the window must not flash up on it.
    form->setAttribute(Qt::WA_DontShowOnScreen);
    form->show();
    QCoreApplication::processEvents();
    form->CheckBox3->setChecked(false);  // no sounds: the picture is the same
    form->TabbedNotebook1->setPageIndex(1);
    form->Button2->click();
    while (!fileError && ExerciseActive() == 1) {
        form->Button6->click();
        // A valid line shows its target and waits for the click on its node.
        if (ExerciseActive() == 1 && !form->Button6->isEnabled()) {
            const Pixel node = Studio.NodePixel(Studio.TargetX, Studio.TargetY).value();
            surface::guard([form, node] { form->PaintBox1MouseDown(surface::MouseButton::Left, {}, node.x, node.y); });
        }
    }
    // The windows end with this run, the file too when reading failed half-way.
    return form->PaintBox1->pixels().image().copy();
}

}  // namespace coordcheck
