/*
 * Painting chooses between two sources: the bitmap drawn through canvas(), which wins once it has
 * a size, and otherwise the ready picture, made at the first paint if it was deferred. Changes to
 * the bitmap's pixels reach the screen through repaint_.
 */
#include "surface/image.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QPainter>
#include <utility>

#include "surface/errors.h"
#include "surface/zoom.h"

namespace surface {

Image::Image(QWidget* parent, const QString& name) : QWidget(parent), Control(this) {
    setObjectName(name);
    picture_.pixels().onChanged = [this](const QRect& r) { repaint_.add(r); };
}

// The bitmap takes the control's size at this moment, so size the control before the first call.
Canvas& Image::canvas() {
    if (picture_.empty()) {
        shown_ = QImage();
        picture_.setSize(width(), height(), clWhite);
    }
    return picture_.canvas();
}

void Image::setPicture(const QImage& picture) {
    shown_ = picture;
    // Otherwise an earlier deferred picture would replace this one at the next paint.
    pending_ = nullptr;
    update();
}

void Image::setPictureWhenShown(std::function<QImage()> make) {
    pending_ = std::move(make);
    update();
}

void Image::setPictureFile(const QString& file) {
    setPictureWhenShown([file] { return QImage(file); });
}

void Image::paintEvent(QPaintEvent* e) {
    if (pending_) {
        shown_ = pending_();
        pending_ = nullptr;
    }
    if (!picture_.empty()) {
        QPainter p(this);
        p.drawImage(e->rect(), std::as_const(picture_).pixels().image(), e->rect());
        repaint_.painted(e->region());
        return;
    }
    if (shown_.isNull()) return;
    paintMagnified(*this, [this](QPainter& p) {
        // A 40 by 20 picture centred in a 100 by 60 control lands at (30, 20); a stretched one
        // fills the control, so centring no longer moves it.
        QRect target(QPoint(0, 0), shown_.size());
        if (stretch_) target = rect();
        if (center_) target.moveCenter(rect().center());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(target, shown_);
    });
}

// The picture looks the same enabled or disabled: switching the state repaints
// nothing, so a board that stops taking clicks sends no pixels to the screen.
// Assistive tools still learn of the change.
void Image::changeEvent(QEvent* e) {
    if (e->type() != QEvent::EnabledChange) {
        QWidget::changeEvent(e);
        return;
    }
    QAccessible::State state;
    // The event's state marks which flag changed, not its new value, so it is true on enabling
    // too.
    state.disabled = true;
    QAccessibleStateChangeEvent event(this, state);
    QAccessible::updateAccessibility(&event);
}

void Image::mousePressEvent(QMouseEvent* e) {
    const QPoint p = layoutPixel(*e);
    notify(OnMouseDown, mouseButtonOf(e->button()), shiftStateOf(e->buttons(), e->modifiers()), p.x(), p.y());
}

}  // namespace surface
