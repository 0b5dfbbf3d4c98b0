#pragma once
// Collects the rectangles that drawing calls change and asks the widget for one
// repaint of their union when control returns to the event loop: a handler may
// make hundreds of drawing calls, and a repaint request for each would cost more
// than the drawing itself.
#include <QMetaObject>
#include <QRect>
#include <QWidget>

namespace surface {

class RepaintBatch {
public:
    explicit RepaintBatch(QWidget* widget) : widget_(widget) {}

    void add(const QRect& r) {
        dirty_ |= r;
        if (pending_) return;
        pending_ = true;
        QMetaObject::invokeMethod(
            widget_,
            [this] {
                pending_ = false;
                widget_->update(dirty_);
                dirty_ = QRect();
            },
            Qt::QueuedConnection);
    }

private:
    QWidget* widget_;
    QRect dirty_;
    bool pending_ = false;
};

}  // namespace surface
