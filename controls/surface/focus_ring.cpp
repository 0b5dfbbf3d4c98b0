/*
 * An application-wide event filter notes from key and mouse presses whether a mark is due, and
 * follow() places, shows or hides it. Focus changes call follow() at once; presses and changes to
 * the marked widget go through later(), which gathers them into one run after the current event.
 */
#include "surface/focus_ring.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "surface/color_grid.h"
#include "surface/image.h"
#include "surface/paint_box.h"

namespace surface {
namespace {

constexpr int kRingWidth = 2;

class Ring : public QWidget {
public:
    explicit Ring(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("focus_ring"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QColor(Qt::black));
        // A one-pixel pen draws one pixel past the rectangle's width and height, so the extra -1
        // keeps the right and bottom lines inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(QColor(Qt::white));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
};

bool movesFocus(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_F10: return true;
        default: return false;
    }
}

bool drawsOwnCursor(const QWidget* w) {
    return dynamic_cast<const Image*>(w) || dynamic_cast<const PaintBox*>(w) || dynamic_cast<const ColorGrid*>(w);
}

class FocusRing : public QObject {
public:
    FocusRing() : QObject(qApp) {
        qApp->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this] { follow(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress:
                if (!keyboard_ && movesFocus(*static_cast<QKeyEvent*>(e))) {
                    keyboard_ = true;
                    later();
                }
                break;
            case QEvent::MouseButtonPress:
                if (keyboard_) {
                    keyboard_ = false;
                    later();
                }
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                if (watched == target_) later();
                break;
            default: break;
        }
        return false;
    }

private:
    // Once the event at hand is done: the focus it moves has then arrived.
    void later() {
        if (!pending_) QTimer::singleShot(0, this, [this] { follow(); });
        pending_ = true;
    }

    void follow() {
        pending_ = false;
        QWidget* w = QApplication::focusWidget();
        // The ring is clipped to its parent window, so a window that has the focus itself has no
        // room around it for one.
        const bool shown = keyboard_ && w && w->isVisible() && !drawsOwnCursor(w) &&
                           w->window()->windowType() != Qt::Popup && w != w->window();
        target_ = shown ? w : nullptr;
        if (!shown) {
            if (ring_) ring_->hide();
            return;
        }
        QWidget* window = w->window();
        // A ring dies with its parent window and the QPointer then reads null; a new one is made
        // here.
        if (!ring_ || ring_->parentWidget() != window) {
            delete ring_;
            ring_ = new Ring(window);
        }
        // A control at (10, 20) of 80 by 24 gets a ring at (8, 18) of 84 by 28, leaving the
        // control uncovered.
        const QRect place(w->mapTo(window, QPoint(0, 0)), w->size());
        ring_->setGeometry(place.adjusted(-kRingWidth, -kRingWidth, kRingWidth, kRingWidth));
        ring_->raise();
        ring_->show();
    }

    bool keyboard_ = false;
    bool pending_ = false;
    QPointer<QWidget> target_;
    QPointer<Ring> ring_;
};

}  // namespace

// The QApplication must exist already, as it becomes the owner; a second call would add another
// filter with its own ring.
void installFocusRing() { new FocusRing; }

}  // namespace surface
