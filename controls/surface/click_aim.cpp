#include "surface/click_aim.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <cmath>

#include "surface/color_grid.h"
#include "surface/image.h"
#include "surface/paint_box.h"

namespace surface {

namespace {

const char* const kReach = "surfaceClickReach";

// Only the pictures are magnified block by block; Qt's own controls are drawn sharp
// at every zoom and keep Qt's choice.
bool isBlockPicture(const QWidget* w) {
    return dynamic_cast<const PaintBox*>(w) || dynamic_cast<const Image*>(w) || dynamic_cast<const ColorGrid*>(w);
}

// The picture whose reach beyond its edges holds the point of the window, if the
// point lies on that picture's parent itself.
QWidget* reachingPicture(QWidget& window, QWidget* under, QPoint inWindow) {
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const QVariant reach = w->property(kReach);
        if (!reach.isValid() || w->parentWidget() != under || !w->isVisible() || !w->isEnabled()) continue;
        const QRect area = w->geometry().marginsAdded(reach.value<QMargins>());
        if (area.contains(under->mapFrom(&window, inWindow))) return w;
    }
    return nullptr;
}

// The event's exact place in its window. The window system's events carry it as
// their scene position; events made by hand (tests) give their place in the control
// there, and their place in the window is the control's, moved by whole pixels.
QPointF inWindow(const QMouseEvent& mouse, const QWidget& receiver) {
    const QPointF scene = mouse.scenePosition();
    const QPointF mapped = receiver.mapTo(receiver.window(), mouse.position());
    const QPointF off = mapped - scene;
    if (std::abs(off.x()) <= 0.5 && std::abs(off.y()) <= 0.5) return scene;
    return mapped + (scene - mouse.position());
}

class BlockAim : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        const QEvent::Type type = e->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove &&
            type != QEvent::MouseButtonRelease)
            return false;
        // Qt hands a click on to the parents of a control that ignores it as events of
        // its own making; only the window system's first delivery is aimed.
        if (!e->spontaneous() || !watched->isWidgetType()) return false;
        auto* mouse = static_cast<QMouseEvent*>(e);
        auto* receiver = static_cast<QWidget*>(watched);
        QWidget* window = receiver->window();
        const QPointF scene = inWindow(*mouse, *receiver);
        const QPoint block(static_cast<int>(std::floor(scene.x())), static_cast<int>(std::floor(scene.y())));

        QWidget* target = nullptr;
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick || mouse->buttons() == 0) {
            target = window->childAt(block);
            if (!target) target = window;
            if (QWidget* reaching = reachingPicture(*window, target, block)) target = reaching;
            if (target != receiver && !isBlockPicture(target) && !isBlockPicture(receiver)) target = receiver;
            if (type == QEvent::MouseButtonPress) pressedOn_ = target != receiver ? target : nullptr;
        } else {
            // The moves and the release of a held button follow the press.
            target = pressedOn_ ? pressedOn_.data() : receiver;
        }
        if (type == QEvent::MouseButtonRelease && mouse->buttons() == 0) pressedOn_ = nullptr;
        if (target == receiver) return false;

        QMouseEvent aimed(type, target->mapFrom(window, block), QPointF(block),
                          mouse->globalPosition() - scene + QPointF(block), mouse->button(), mouse->buttons(),
                          mouse->modifiers(), mouse->source(), mouse->pointingDevice());
        aimed.setTimestamp(mouse->timestamp());
        QCoreApplication::sendEvent(target, &aimed);
        e->setAccepted(aimed.isAccepted());
        return true;
    }

private:
    QPointer<QWidget> pressedOn_;
};

}  // namespace

void aimClicksAtBlocks() {
    auto* aim = new BlockAim;
    aim->setParent(qApp);
    qApp->installEventFilter(aim);
}

void reachBeyond(QWidget& picture, const QMargins& outside) {
    picture.setProperty(kReach, QVariant::fromValue(outside));
}

}  // namespace surface
