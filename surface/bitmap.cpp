#include "surface/bitmap.h"

#include <QDir>
#include <QSaveFile>

#include "surface/errors.h"

namespace surface {

QImage Bitmap::toImage() const {
    return pixels_.image().convertToFormat(QImage::Format_RGB32);
}

void Bitmap::saveToFile(const QString& fileName) const {
    QSaveFile file(fileName);
    const auto fail = [&] {
        file.cancelWriting();
        throw Error(QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(fileName)));
    };
    if (!file.open(QIODevice::WriteOnly)) fail();
    if (!empty() && !toImage().convertToFormat(QImage::Format_RGB888).save(&file, "BMP")) fail();
    if (!file.commit()) fail();
}

}  // namespace surface
