#include "surface/paint_box.h"

#include <QEvent>
#include <QFontInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <utility>

#include "surface/errors.h"
#include "surface/zoom.h"

namespace surface {

ShiftState shiftStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    ShiftState s;
    s.shift = modifiers & Qt::ShiftModifier;
    s.ctrl = modifiers & Qt::ControlModifier;
    s.alt = modifiers & Qt::AltModifier;
    s.left = buttons & Qt::LeftButton;
    s.right = buttons & Qt::RightButton;
    s.middle = buttons & Qt::MiddleButton;
    return s;
}

MouseButton mouseButtonOf(Qt::MouseButton button) {
    if (button == Qt::RightButton) return MouseButton::Right;
    if (button == Qt::MiddleButton) return MouseButton::Middle;
    return MouseButton::Left;
}

PaintBox::PaintBox(QWidget* parent, const QString& name) : QWidget(parent), Control(this), canvas_(&pixels_) {
    setObjectName(name);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    pixels_.onChanged = [this](const QRect& r) {
        repaint_.add(r);
        pictureAsAsked_ = false;
    };
}

void PaintBox::setColor(TColor c) { color_ = c; }

void PaintBox::requestPaint() {
    canvas_.font.family = font().family();
    // The pixel height also of a font given in points.
    canvas_.font.height = QFontInfo(font()).pixelSize();
    canvas_.font.bold = font().bold();
    canvas_.font.color = fromQRgb(palette().color(QPalette::WindowText).rgb());
    canvas_.brush.color = color_;
    notify(OnPaint);
    pictureAsAsked_ = true;
}

void PaintBox::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    p.drawImage(e->rect(), std::as_const(pixels_).image(), e->rect());
    repaint_.painted(e->region());
}

void PaintBox::resizeEvent(QResizeEvent*) {
    if (pixels_.width() != width() || pixels_.height() != height()) pixels_.resize(width(), height(), color_);
}

void PaintBox::showEvent(QShowEvent*) {
    if (QWidget* w = window(); w != watchedWindow_) {
        if (watchedWindow_) watchedWindow_->removeEventFilter(this);
        if (watchedExposure_) watchedExposure_->removeEventFilter(this);
        watchedWindow_ = w;
        w->installEventFilter(this);
        // Uncovering reaches the window system's window, not the widget: Qt puts the
        // kept pixels back by itself and would not ask for the picture.
        watchedExposure_ = w->windowHandle();
        if (watchedExposure_) watchedExposure_->installEventFilter(this);
    }
    if (!shownOnce_) {
        shownOnce_ = true;
        requestPaint();
    }
}

bool PaintBox::eventFilter(QObject* watched, QEvent* e) {
    if (watched == watchedWindow_ && e->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(e);
        if ((change->oldState() & Qt::WindowMinimized) && !(watchedWindow_->windowState() & Qt::WindowMinimized))
            requestPaint();
    }
    if (watched == watchedExposure_) {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease: pictureAsAsked_ = false; break;
            default: break;
        }
    }
    // Mapping a window exposes it two or three times (Qt's own exposure, the X
    // server's, the window manager's frame); while the picture is still the one the
    // last request drew and no input has run a handler since, asking again would
    // draw the same pixels, and keeping them for a comparison costs a copy of the
    // whole picture.
    if (watched == watchedExposure_ && e->type() == QEvent::Expose && shownOnce_ && isVisible() && !pictureAsAsked_) {
        const QRect here(mapTo(watchedWindow_, QPoint(0, 0)), size());
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QRegion exposed = static_cast<QExposeEvent*>(e)->region();
        QT_WARNING_POP
        if (exposed.intersects(here)) requestPaint();
    }
    return false;
}

void PaintBox::mousePressEvent(QMouseEvent* e) {
    const QPoint p = layoutPixel(*e);
    notify(OnMouseDown, mouseButtonOf(e->button()), shiftStateOf(e->buttons(), e->modifiers()), p.x(), p.y());
}

void PaintBox::mouseMoveEvent(QMouseEvent* e) {
    const QPoint p = layoutPixel(*e);
    notify(OnMouseMove, shiftStateOf(e->buttons(), e->modifiers()), p.x(), p.y());
}

}  // namespace surface
