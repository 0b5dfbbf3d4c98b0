#include "surface/zoom.h"

#include <QApplication>
#include <QIconEngine>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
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

namespace {
// Makes the magnified copy of a picture for a zoom only when a screen of that zoom
// first asks for it: at zoom 1 the icon holds the picture alone.
class MagnifiedIconEngine : public QIconEngine {
public:
    MagnifiedIconEngine(const QImage& normal, const QImage& disabled) : normal_(normal), disabled_(disabled) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        if (normal_.isNull()) return {};
        const bool ownDisabled = mode == QIcon::Disabled && !disabled_.isNull();
        const QImage& picture = ownDisabled ? disabled_ : normal_;
        const int zoom = std::clamp(std::min(size.width() / picture.width(), size.height() / picture.height()), 1, 4);
        QPixmap& made = made_[ownDisabled][zoom - 1];
        if (made.isNull())
            made = QPixmap::fromImage(
                picture.scaled(picture.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        if (mode != QIcon::Disabled || ownDisabled) return made;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(QIcon::Disabled, made, &option);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device()->devicePixelRatio();
        QPixmap p = pixmap(rect.size() * ratio, mode, state);
        p.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, p);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return normal_.size().boundedTo(size); }
    QIconEngine* clone() const override { return new MagnifiedIconEngine(normal_, disabled_); }

private:
    QImage normal_;
    QImage disabled_;
    QPixmap made_[2][4];  // normal and own disabled picture, zoom 1 to 4
};
}  // namespace

QIcon magnifiedIcon(const QImage& normal, const QImage& disabled) {
    return QIcon(new MagnifiedIconEngine(normal, disabled));
}

}  // namespace surface
