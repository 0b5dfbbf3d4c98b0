#pragma once
// The studio's pictures, rendered from their SVG drawings at the size they are
// shown at when the program is built.
#include <QImage>
#include <QString>

#include "surface/application.h"

namespace gridstudio {

inline QImage StudioPicture(const QString& name, int width, int height) {
    return surface::readyPicture(QStringLiteral(":/gridstudio/art/%1_%2x%3.pixels").arg(name).arg(width).arg(height));
}

}  // namespace gridstudio
