// Start-up and the handlers that belong to the window itself.
#include <QApplication>
#include <QDir>

#include "gridstudio/Unit1.h"
#include "gridstudio/about_box.h"
#include "gridstudio/drawing_history.h"
#include "gridstudio/plane_geometry.h"
#include "surface/application.h"

// The resources live in a static library: they must be registered by hand.
static void registerResources() { Q_INIT_RESOURCE(gridstudio); }

namespace gridstudio {

TForm1* Form1 = nullptr;
surface::Bitmap BackingPicture;
QPoint PenPosition{kOriginX, kOriginY};
QString StartDirectory;

int ExerciseActive() { return Form1->OpenDialog1.Tag; }
int FillMode() { return Form1->PaintBox1->Tag; }
surface::TColor CurrentColor() { return Form1->ColorGrid1->foregroundColor(); }

void TForm1::FormCreate() {
    Form1 = this;  // the handlers below reach the controls through the one instance
    setOuterSize(800, 600);
    centerOnDesktop();
    PenPosition = {kOriginX, kOriginY};
    BackingPicture.setSize(0, 0);
    StartDirectory = QDir::toNativeSeparators(QDir::currentPath());
    FillNodeTables();
    CheckBox3->setChecked(true);
    ColorGrid1->setForegroundIndex(4);
    ColorGrid1->setBackgroundIndex(4);
    HistoryCount = 0;
    ResetHistory();
    WriteLicenceNotice();
}

void TForm1::TabbedNotebook1Click() {
    ColorGrid1->setVisible(TabbedNotebook1->activePage() != QStringLiteral("Справка"));
    Memo1->setVisible(TabbedNotebook1->activePage() == QStringLiteral("Справка"));
    RadioGroup4->setVisible(TabbedNotebook1->activePage() == QStringLiteral("Режим 2"));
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

TForm1* CreateStudio() {
    registerResources();
    surface::Application::setTitle(kApplicationTitle);
    auto* main = new TForm1();
    AboutBox = new TAboutBox();
    return main;
}

}  // namespace gridstudio
