// Saving the picture, as a bitmap or as a file that plays the drawing back, and
// showing the About window.
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "gridstudio/Unit1.h"
#include "gridstudio/about_box.h"
#include "gridstudio/drawing_export.h"
#include "gridstudio/plane_geometry.h"
#include "surface/errors.h"

namespace gridstudio {

namespace {

// The save dialog's filters after the bitmap's, counted from 1 as its filter index
// counts them.
enum SaveFilter { kExerciseFilter = 2, kLevelFilter = 3 };

// Replaces the file with bytes, whole or not at all: they go to a temporary file
// beside it that is then renamed over it. Only a regular file, or a name not yet
// taken, is written. Unbuffered, so that a write cut short (a full disk) is seen
// before the rename and not lost in a flush. Throws as the bitmap save does.
void ReplaceFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo target(path);
    QSaveFile file(path);
    if ((target.exists() && !target.isFile()) || !file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        throw surface::Error(QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(path)));
    }
}

void SaveDrawingFile(DrawingFileKind kind, const QString& path) {
    const DrawingFile file = ExportDrawing(kind, std::span(History.data(), std::size_t(HistoryCount)),
                                           PictureBeyondHistory);
    if (file.write) ReplaceFile(path, QByteArray::fromStdString(file.bytes));
    if (!file.message.empty()) surface::showInformation(Form1, QString::fromStdString(file.message));
}

}  // namespace

void TForm1::SpeedButton1Click() {
    if (!SavePictureDialog1.execute()) return;
    // Takes effect from the next run of the dialog, as it always has.
    SavePictureDialog1.defaultExt = QStringLiteral("bmp");
    switch (SavePictureDialog1.filterIndex) {
    case kExerciseFilter:
        SaveDrawingFile(DrawingFileKind::Exercise, SavePictureDialog1.fileName);
        return;
    case kLevelFilter:
        SaveDrawingFile(DrawingFileKind::Level, SavePictureDialog1.fileName);
        return;
    default:
        break;  // the bitmap
    }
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
