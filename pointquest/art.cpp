#include "pointquest/art.h"

#include <QPixmap>

#include "surface/application.h"

// The pictures live in a static library, whose resource table the linker would drop
// unless something asks for it; this names it, and must stand outside any namespace.
static void registerPictures() { Q_INIT_RESOURCE(pointquest); }

namespace pointquest {
namespace {

QImage picture(const QString& name, QSize size = {}) {
    static const bool registered = (registerPictures(), true);
    (void)registered;
    return surface::loadPicture(QStringLiteral(":/pointquest/") + name, size);
}

QIcon icon(const QString& name) {
    QIcon result;
    for (int side : {16, 32, 64}) result.addPixmap(QPixmap::fromImage(picture(name, {side, side})));
    return result;
}

}  // namespace

QIcon mainIcon() { return icon(QStringLiteral("main_icon.svg")); }
QIcon helpIcon() { return icon(QStringLiteral("help_icon.svg")); }
QImage aboutPicture() { return picture(QStringLiteral("about.jpg")); }

}  // namespace pointquest
