#include "surface/bitmap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "surface/errors.h"

namespace surface {

QImage Bitmap::toImage() const {
    return pixels_.image().convertToFormat(QImage::Format_RGB32);
}

void Bitmap::saveToFile(const QString& fileName) const {
    const auto fail = [&] {
        throw Error(QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(fileName)));
    };
    const auto writeTo = [&](QIODevice& file) {
        return empty() || toImage().convertToFormat(QImage::Format_RGB888).save(&file, "BMP");
    };
    // A device is written in place: a save file would be renamed over it, leaving a
    // regular file where the device was, and a full device would never report it.
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        QFile device(fileName);
        if (!device.open(QIODevice::WriteOnly) || !writeTo(device) || !device.flush()) fail();
        return;
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || !writeTo(file) || !file.commit()) {
        file.cancelWriting();
        fail();
    }
}

}  // namespace surface
