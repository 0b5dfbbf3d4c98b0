#pragma once
// The paint box: a surface of the window that the program draws on directly. It
// keeps the pixels the window shows there, and raises its paint notification when
// the window system needs that picture made anew (the first showing, a restore
// after minimising, uncovering by another window); the handler is expected to draw
// it again.
#include <QWidget>
#include <functional>

#include "surface/canvas.h"
#include "surface/control.h"
#include "surface/pixel_surface.h"
#include "surface/repaint_batch.h"

namespace surface {

using MouseDownHandler = std::function<void(MouseButton, ShiftState, int x, int y)>;
using MouseMoveHandler = std::function<void(ShiftState, int x, int y)>;

class PaintBox : public QWidget, public Control {
public:
    PaintBox(QWidget* parent, const QString& name);

    Canvas& canvas() { return canvas_; }
    PixelSurface& pixels() { return pixels_; }
    void setColor(TColor c);
    TColor color() const { return color_; }

    MouseDownHandler OnMouseDown;
    MouseMoveHandler OnMouseMove;
    std::function<void()> OnPaint;

    // Asks for the picture anew, as the window system does: the canvas takes the
    // control's font and its colour as brush colour, then OnPaint runs.
    void requestPaint();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    PixelSurface pixels_;
    Canvas canvas_;
    RepaintBatch repaint_{this, &pixels_};
    TColor color_ = clBtnFace;
    bool shownOnce_ = false;
    // The pixels are what the last OnPaint drew, and no input has reached the window
    // since.
    bool pictureAsAsked_ = false;
    QWidget* watchedWindow_ = nullptr;
    QObject* watchedExposure_ = nullptr;
};

ShiftState shiftStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
MouseButton mouseButtonOf(Qt::MouseButton button);

}  // namespace surface
