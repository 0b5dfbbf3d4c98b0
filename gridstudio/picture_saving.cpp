// Saving the picture and showing the About window.
#include <QApplication>
#include <QCloseEvent>

#include "gridstudio/Unit1.h"
#include "gridstudio/about_box.h"
#include "gridstudio/plane_geometry.h"

namespace gridstudio {

void TForm1::SpeedButton1Click() {
    if (!SavePictureDialog1.execute()) return;
    // Takes effect from the next run of the dialog, as it always has.
    SavePictureDialog1.defaultExt = QStringLiteral("bmp");
    if (!BackingPicture.empty()) {
        BackingPicture.saveToFile(SavePictureDialog1.fileName);
        return;
    }
    // Nothing has been kept yet: save what the work area shows rather than an
    // empty file.
    surface::Bitmap shown(kWorkAreaWidth, kWorkAreaHeight);
    const QRect area(0, 0, kWorkAreaWidth, kWorkAreaHeight);
    shown.canvas().copyRect(area, PaintBox1->canvas(), area);
    shown.saveToFile(SavePictureDialog1.fileName);
}

void TForm1::SpeedButton3Click() {
    AboutBox->show();
    AboutBox->raise();
    AboutBox->activateWindow();
}

void TForm1::closeEvent(QCloseEvent* e) {
    // Closing the main window ends the program, also while the About window is open.
    e->accept();
    QApplication::quit();
}

}  // namespace gridstudio
