#pragma once
// The keyboard's way onto a picture of a grid (the game's board, the studio's work
// area): a cursor on one grid node that the arrow keys move by one node and Space or
// Return clicks with the left button, through the same handler as the mouse. It is
// painted over the control's picture, never into it, and only while the control has
// the keyboard focus and the pupil is using the keyboard, so that a pupil with a
// mouse sees the picture as before. Assistive tools read the node in the control's
// accessible description.
#include <QFocusEvent>
#include <QObject>
#include <QPainter>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>

namespace surface {

struct NodeGrid {
    // The nodes the cursor may stand on; y grows upwards, as on the plane.
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The pixel of the control that a click at a node means.
    std::function<QPoint(QPoint node)> aimAt;
    // The node as the program writes it, "(3,4)" or "(3;4)".
    std::function<QString(QPoint node)> placeOf;
};

class NodeCursor : public QObject {
public:
    using Click = std::function<void(QPoint pixel)>;
    // Takes the keys and the focus changes of control, which takes the focus with Tab.
    NodeCursor(QWidget& control, NodeGrid grid, Click click);

    QPoint node() const { return node_; }
    bool shown() const;
    // Paints the cursor over what the control has painted, when it is shown.
    void paint(QPainter& p) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void moveBy(int dx, int dy);
    void showAt(QPoint node);
    QRect area() const;
    void tellPlace();

    QWidget& control_;
    NodeGrid grid_;
    Click click_;
    QPoint node_{0, 0};
    // Whether the pupil came with the keyboard: focus that arrives otherwise (a
    // disabled neighbour handing it on) shows no cursor until a key is pressed.
    bool byKeyboard_ = false;
};

// Whether a control shows its keyboard cursor after a focus change, given whether it
// showed it before: only focus that the pupil moved with the keyboard shows it, so
// that focus handed on by a disabled neighbour shows nothing to a pupil with a mouse.
bool showsKeyboardCursor(bool before, const QFocusEvent& e);

// The cursor's ring: a black and a white circle side by side, so that one of them
// stands out at least 4.5 : 1 from any colour beneath.
void paintNodeRing(QPainter& p, QPoint centre);
// The pixels paintNodeRing may touch around its centre.
QRect nodeRingArea(QPoint centre);

}  // namespace surface
