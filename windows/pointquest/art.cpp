#include "pointquest/art.h"

#include <QPixmap>

#include "surface/application.h"

namespace pointquest {
namespace {

// The icons are rendered from their SVG drawings at these sizes when the game is
// built.
QIcon icon(const QString& name) {
    QIcon result;
    for (int side : {16, 32, 64})
        result.addPixmap(QPixmap::fromImage(
            surface::readyPicture(QStringLiteral(":/pointquest/art/%1_%2x%2.pixels").arg(name).arg(side))));
    return result;
}

}  // namespace

QIcon mainIcon() { return icon(QStringLiteral("main_icon")); }
QIcon helpIcon() { return icon(QStringLiteral("help_icon")); }
QString aboutPictureFile() { return QStringLiteral(":/pointquest/art/about.jpg"); }

}  // namespace pointquest
