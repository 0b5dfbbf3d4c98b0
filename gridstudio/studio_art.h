#pragma once
// The studio's pictures, rendered from their SVG drawings at the size they are
// shown at when the program is built.
#include <QImage>
#include <QString>

namespace gridstudio {

inline QImage StudioPicture(const QString& name, int width, int height) {
    return QImage(QStringLiteral(":/gridstudio/art/%1_%2x%3.png").arg(name).arg(width).arg(height));
}

}  // namespace gridstudio
