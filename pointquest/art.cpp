#include "pointquest/art.h"

#include <QPixmap>

#include "surface/application.h"

// The pictures live in a static library, whose resource table the linker would drop
// unless something asks for it; this names it, and must stand outside any namespace.
static void registerPictures() { Q_INIT_RESOURCE(pointquest); }

namespace pointquest {
namespace {

void ensureRegistered() {
    static const bool registered = (registerPictures(), true);
    (void)registered;
}

// The icons are rendered from their SVG drawings at these sizes when the game is
// built.
QIcon icon(const QString& name) {
    ensureRegistered();
    QIcon result;
    for (int side : {16, 32, 64})
        result.addPixmap(QPixmap::fromImage(
            surface::readyPicture(QStringLiteral(":/pointquest/%1_%2x%2.pixels").arg(name).arg(side))));
    return result;
}

}  // namespace

QIcon mainIcon() { return icon(QStringLiteral("main_icon")); }
QIcon helpIcon() { return icon(QStringLiteral("help_icon")); }
QString aboutPictureFile() {
    ensureRegistered();
    return QStringLiteral(":/pointquest/about.jpg");
}

}  // namespace pointquest
