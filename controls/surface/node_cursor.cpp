#include "surface/node_cursor.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>

namespace surface {

namespace {

constexpr int kRingRadius = 6;

// Keys with Ctrl, Alt or Meta belong to the window's shortcuts.
bool plain(const QKeyEvent& key) {
    return !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

bool showsKeyboardCursor(bool before, const QFocusEvent& e) {
    const Qt::FocusReason reason = e.reason();
    // Focus that leaves for a menu or another window comes back to the same pupil.
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return before;
    return e.gotFocus() &&
           (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason);
}

void paintNodeRing(QPainter& p, QPoint centre) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 1));
    p.drawEllipse(centre, kRingRadius + 1, kRingRadius + 1);
    p.setPen(QPen(Qt::white, 1));
    p.drawEllipse(centre, kRingRadius, kRingRadius);
    p.setPen(QPen(Qt::black, 1));
    p.drawEllipse(centre, kRingRadius - 1, kRingRadius - 1);
    p.restore();
}

QRect nodeRingArea(QPoint centre) {
    const int reach = kRingRadius + 2;
    return {centre.x() - reach, centre.y() - reach, 2 * reach + 1, 2 * reach + 1};
}

NodeCursor::NodeCursor(QWidget& control, NodeGrid grid, Click click)
    : QObject(&control), control_(control), grid_(std::move(grid)), click_(std::move(click)) {
    node_ = {std::clamp(0, grid_.minX, grid_.maxX), std::clamp(0, grid_.minY, grid_.maxY)};
    control_.setFocusPolicy(Qt::TabFocus);
    control_.installEventFilter(this);
    tellPlace();
}

bool NodeCursor::shown() const { return byKeyboard_ && control_.hasFocus(); }

void NodeCursor::paint(QPainter& p) const {
    if (shown()) paintNodeRing(p, grid_.aimAt(node_));
}

QRect NodeCursor::area() const { return nodeRingArea(grid_.aimAt(node_)); }

void NodeCursor::showAt(QPoint node) {
    control_.update(area());
    node_ = node;
    byKeyboard_ = true;
    control_.update(area());
}

void NodeCursor::moveBy(int dx, int dy) {
    const QPoint moved(std::clamp(node_.x() + dx, grid_.minX, grid_.maxX),
                       std::clamp(node_.y() + dy, grid_.minY, grid_.maxY));
    const bool changed = moved != node_;
    showAt(moved);
    if (changed) tellPlace();
}

// Qt sends assistive tools the description's change itself.
void NodeCursor::tellPlace() { control_.setAccessibleDescription(grid_.placeOf(node_)); }

bool NodeCursor::eventFilter(QObject* watched, QEvent* e) {
    if (watched != &control_) return false;
    switch (e->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(e);
            if (!plain(*key)) return false;
            switch (key->key()) {
                case Qt::Key_Left: moveBy(-1, 0); return true;
                case Qt::Key_Right: moveBy(1, 0); return true;
                case Qt::Key_Up: moveBy(0, 1); return true;
                case Qt::Key_Down: moveBy(0, -1); return true;
                case Qt::Key_Space:
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    showAt(node_);
                    click_(grid_.aimAt(node_));
                    return true;
                default: return false;
            }
        }
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            byKeyboard_ = showsKeyboardCursor(byKeyboard_, *static_cast<QFocusEvent*>(e));
            // The whole control, not the ring's box: finding the box asks the window
            // (the fill mode moves the aim), and a control being destroyed loses the
            // focus after its window's other controls are gone.
            control_.update();
            return false;
        default: return false;
    }
}

}  // namespace surface
