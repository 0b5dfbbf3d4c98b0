#include "surface/zoom.h"

#include <QPixmap>
#include <cmath>

namespace surface {

QPoint layoutPixel(const QMouseEvent& event) {
    // The widget position is the window position rounded, then moved by whole
    // pixels; the fraction that the rounding dropped still shows in the window
    // position. Events made by hand (tests) give both the same fraction.
    const QPointF inWindow = event.scenePosition();
    const auto roundedUp = [](qreal v) { return qRound(v) - static_cast<int>(std::floor(v)); };
    return event.position().toPoint() - QPoint(roundedUp(inWindow.x()), roundedUp(inWindow.y()));
}

void paintMagnified(QWidget& widget, const std::function<void(QPainter&)>& draw) {
    QPainter screen(&widget);
    if (widget.devicePixelRatioF() == 1.0) {
        draw(screen);
        return;
    }
    QImage picture(widget.size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setFont(widget.font());
        draw(p);
    }
    // No SmoothPixmapTransform: Qt magnifies by repeating pixels.
    screen.drawImage(widget.rect(), picture);
}

void addMagnifiedPixmaps(QIcon& icon, const QImage& picture, QIcon::Mode mode) {
    if (picture.isNull()) return;
    for (int zoom = 1; zoom <= 4; ++zoom) {
        QPixmap pixmap =
            QPixmap::fromImage(picture.scaled(picture.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        pixmap.setDevicePixelRatio(zoom);
        icon.addPixmap(pixmap, mode);
    }
}

}  // namespace surface
