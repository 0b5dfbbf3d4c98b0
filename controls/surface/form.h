#pragma once
// A top-level window laid out in pixels: caption, client size, place, frame kind,
// colour, an optional menu bar, and a window canvas that can reach a paint box's
// pixels.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <functional>

#include "surface/canvas.h"
#include "surface/control.h"

namespace surface {

class PaintBox;

// Where a window placed at window's corner goes so that it lies wholly within area
// (a screen's available part): where it is when it fits; otherwise moved just far
// enough, and when it is larger than the area, its top-left corner at the area's.
QPoint placeWithin(const QRect& window, const QRect& area);

class MenuItem : public QObject {
public:
    MenuItem(QObject* parent, const QString& name, QAction* action);
    QAction* action() const { return action_; }
    std::function<void()> OnClick;

private:
    QAction* action_;
};

class Form : public QWidget, public Control {
public:
    enum class Border {
        Single,              // fixed frame with minimise and close boxes, no maximise box
        Dialog,              // caption and close box only, fixed size
        ToolWindow,          // small title bar, fixed size
        SizeableToolWindow,  // small title bar, resizable
    };

    explicit Form(const QString& name, QWidget* parent = nullptr);

    // The area below the menu bar, where controls are placed.
    QWidget* client() const { return client_; }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    void setBorder(Border border);
    Border border() const { return border_; }
    void setClientSize(int width, int height);
    // The outer size including the window frame; applied again once the window
    // manager has told the frame's size.
    void setOuterSize(int width, int height);
    // The place of the window's outer frame on the screen, or centred on the desktop
    // by its outer size; placed again once the frame's size is known. On a screen
    // too small for the window there, it is moved just enough to lie on the screen
    // (placeWithin).
    void setPosition(int left, int top);
    void centerOnDesktop();
    // The name a task bar shows for the window.
    void setTaskBarName(const QString& name) { setWindowIconText(name); }
    void setColor(TColor color);

    // Menus: a top-level item with a submenu (its OnClick runs as the submenu opens),
    // an item of such a submenu, or a plain command on the menu bar.
    MenuItem* addMenu(const QString& name, const QString& caption);
    MenuItem* addSubItem(MenuItem* menu, const QString& name, const QString& caption);
    MenuItem* addCommand(const QString& name, const QString& caption);
    QMenuBar* menuBar() const { return menuBar_; }

    // The window's own canvas; reaches the pixels of a paint box on it, offset by the
    // paint box's place.
    Canvas& canvas() { return canvas_; }
    void attachCanvasTo(PaintBox& box);

    int showModal();

protected:
    void showEvent(QShowEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QMargins frame() const;
    void applyOuterSize();
    void placeOnScreen();
    void frameMaybeKnown();
    QMenuBar* ensureMenuBar();
    void layoutClient();
    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
    Border border_ = Border::Single;
    QSize clientSize_;
    QSize outerSize_;
    bool centred_ = false;
    QPoint wantedPosition_;
    // The frame the window was last sized and placed for; later showings with the
    // same frame keep where the user moved the window.
    QMargins placedFrame_;
    bool placedOnce_ = false;
    Canvas canvas_;
};

}  // namespace surface
