// Start-up and the handlers that belong to the window itself.
#include <QApplication>
#include <QCloseEvent>
#include <QDir>

#include "gridstudio/Unit1.h"
#include "gridstudio/drawing_history.h"
#include "gridstudio/licence_notice.h"
#include "gridstudio/plane_geometry.h"

namespace gridstudio {

TForm1* Form1 = nullptr;

int ExerciseActive() { return Form1->OpenDialog1.Tag; }
int FillMode() { return Form1->PaintBox1->Tag; }
surface::TColor CurrentColor() { return Form1->ColorGrid1->foregroundColor(); }

void UseCurrentColor() {
    surface::Canvas& c = Form1->PaintBox1->canvas();
    c.pen.color = CurrentColor();
    c.brush.color = CurrentColor();
}

void TForm1::FormCreate() {
    setOuterSize(800, 600);
    centerOnDesktop();
    // The pen, the kept picture, the start folder, the node tables and the history,
    // before the colour grid's setters run its handler; the exercise too, as a new
    // start begins without a file.
    Studio.reset();
    CheckBox3->setChecked(true);
    ColorGrid1->setForegroundIndex(4);
    ColorGrid1->setBackgroundIndex(4);
    WriteLicenceNotice();
}

void TForm1::TabbedNotebook1Click() {
    ColorGrid1->setVisible(TabbedNotebook1->pageIndex() != kHelpPage);
    if (TabbedNotebook1->pageIndex() == kHelpPage && !Memo1) createHelpText();
    if (Memo1) Memo1->setVisible(TabbedNotebook1->pageIndex() == kHelpPage);
    RadioGroup4->setVisible(TabbedNotebook1->pageIndex() == kExercisePage);
}

void TForm1::Button1Click() {
    close();
    QApplication::quit();
}

void TForm1::Memo1Click() {
    // Disabling takes the keyboard focus away, so no caret stays in the help text.
    Memo1->setEnabled(false);
    Memo1->setEnabled(true);
}

void TForm1::closeEvent(QCloseEvent* e) {
    // Closing the main window ends the program, also while the About window is open.
    e->accept();
    QApplication::quit();
}

}  // namespace gridstudio
