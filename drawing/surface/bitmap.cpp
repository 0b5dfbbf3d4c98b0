/*
 * Copies a bitmap's pixels out as an image and saves them to a file as BMP.
 */
#include "surface/bitmap.h"

#include <QBuffer>
#include <QDir>

#include "surface/error.h"
#include "surface/file_replacement.h"

namespace surface {

QImage Bitmap::toImage() const { return pixels_.image().copy(); }

void Bitmap::saveToFile(const QString& fileName) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // An empty bitmap is not encoded: zero bytes go to the file.
    if (!empty() && !toImage().convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP"))
        throw Error(QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(fileName)));
    saveReplacing(fileName, bytes);
}

}  // namespace surface
