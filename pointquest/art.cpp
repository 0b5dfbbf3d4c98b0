#include "pointquest/art.h"

#include <QPixmap>


// The pictures live in a static library, whose resource table the linker would drop
// unless something asks for it; this names it, and must stand outside any namespace.
static void registerPictures() { Q_INIT_RESOURCE(pointquest); }

namespace pointquest {
namespace {

QImage picture(const QString& name) {
    static const bool registered = (registerPictures(), true);
    (void)registered;
    return QImage(QStringLiteral(":/pointquest/") + name);
}

// The icons are rendered from their SVG drawings at these sizes when the game is
// built.
QIcon icon(const QString& name) {
    QIcon result;
    for (int side : {16, 32, 64})
        result.addPixmap(QPixmap::fromImage(picture(QStringLiteral("%1_%2x%2.png").arg(name).arg(side))));
    return result;
}

}  // namespace

QIcon mainIcon() { return icon(QStringLiteral("main_icon")); }
QIcon helpIcon() { return icon(QStringLiteral("help_icon")); }
QImage aboutPicture() { return picture(QStringLiteral("about.jpg")); }

}  // namespace pointquest
