// Saving the picture, as a bitmap or as a file that plays the drawing back.
#include <QFileInfo>

#include "gridstudio/Unit1.h"
#include "gridstudio/drawing_export.h"
#include "gridstudio/plane_geometry.h"
#include "surface/dialogs.h"
#include "surface/errors.h"
#include "surface/file_replacement.h"

namespace gridstudio {

namespace {

// The save dialog's filters after the bitmap's, counted from 1 as its filter index
// counts them.
enum SaveFilter { kExerciseFilter = 2, kLevelFilter = 3 };

void SaveDrawingFile(DrawingFileKind kind, const QString& path) {
    const DrawingFile file = ExportDrawing(kind, std::span(Studio.History.data(), std::size_t(Studio.HistoryCount)),
                                           Studio.PictureBeyondHistory);
    if (file.write) {
        // A teacher's exercise or level of that name would be gone for good.
        const QFileInfo taken(path);
        if ((taken.exists() || taken.isSymLink()) &&
            !surface::askYesNo(Form1, QStringLiteral("Файл «%1» уже есть. Заменить его?").arg(taken.fileName())))
            return;
        surface::saveReplacing(path, QByteArray::fromStdString(file.bytes));
    }
    if (!file.message.empty()) surface::showInformation(Form1, QString::fromStdString(file.message));
}

}  // namespace

void TForm1::SpeedButton1Click() {
    if (!SavePictureDialog1.execute()) return;
    // Takes effect from the next run of the dialog, as it always has.
    SavePictureDialog1.defaultExt = QStringLiteral("bmp");
    switch (SavePictureDialog1.filterIndex) {
        case kExerciseFilter: SaveDrawingFile(DrawingFileKind::Exercise, SavePictureDialog1.fileName); return;
        case kLevelFilter: SaveDrawingFile(DrawingFileKind::Level, SavePictureDialog1.fileName); return;
        default: break;  // the bitmap
    }
    if (!Studio.BackingPicture.empty()) {
        Studio.BackingPicture.saveToFile(SavePictureDialog1.fileName);
        return;
    }
    // Nothing has been kept yet: save what the work area shows rather than an
    // empty file.
    surface::Bitmap shown(kWorkAreaWidth, kWorkAreaHeight);
    const QRect area(0, 0, kWorkAreaWidth, kWorkAreaHeight);
    shown.canvas().copyRect(area, PaintBox1->canvas(), area);
    shown.saveToFile(SavePictureDialog1.fileName);
}

}  // namespace gridstudio
