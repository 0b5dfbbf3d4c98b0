#pragma once
// What every control offers: an integer Tag (0 at start), a screen-cursor number,
// and the mouse types of the mouse events. A disabled control raises no click or
// mouse event: Qt delivers no input to disabled widgets.
#include <QFont>
#include <QString>
#include <QWidget>

#include "surface/color.h"

namespace surface {

enum class MouseButton { Left, Right, Middle };

// The shift state of a mouse event: keys and the buttons held.
struct ShiftState {
    bool shift = false, ctrl = false, alt = false;
    bool left = false, right = false, middle = false;
};

class Control {
public:
    explicit Control(QWidget* self) : self_(self) {}
    virtual ~Control() = default;

    int Tag = 0;

    QWidget* widget() const { return self_; }
    void setCursorNumber(int number);
    int cursorNumber() const { return cursor_; }

private:
    QWidget* self_;
    int cursor_ = 0;
};

// Puts a control at its pixel place in its container and hands it back, so that a
// layout can create and place a control in one statement.
template <typename W>
W* placed(W* w, int x, int y, int width, int height) {
    w->setGeometry(x, y, width, height);
    return w;
}

// A font as the layouts give it: family, character height in pixels, weight.
QFont pixelFont(const QString& family, int heightPx, bool bold = false, bool italic = false);
// Sets a widget's text colour (BGR).
void setTextColor(QWidget* w, TColor color);
// Sets a widget's background colour (BGR) and makes it paint it.
void setBackground(QWidget* w, TColor color);

}  // namespace surface
