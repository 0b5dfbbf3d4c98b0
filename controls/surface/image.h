#pragma once
// The image control: it shows a picture, either a bitmap that the program draws on
// (created at the control's size the first time its canvas is used) or a ready
// picture from the resources. It shows its picture also while disabled.
#include <QImage>
#include <QWidget>
#include <functional>

#include "surface/bitmap.h"
#include "surface/control.h"
#include "surface/paint_box.h"
#include "surface/repaint_batch.h"

namespace surface {

class Image : public QWidget, public Control {
public:
    Image(QWidget* parent, const QString& name);

    // The drawing picture's canvas; the picture is made at the control's size on
    // first use.
    Canvas& canvas();
    bool hasPicture() const { return !picture_.empty() || !shown_.isNull() || pending_; }
    Bitmap& picture() { return picture_; }

    // A ready picture (artwork) to show instead of a drawing.
    void setPicture(const QImage& picture);
    // A picture made only when the control is first painted: decoding or copying it
    // should not hold up, or add to, the start of a program whose window shows it
    // later.
    void setPictureWhenShown(std::function<QImage()> make);
    void setPictureFile(const QString& file);
    void setCenter(bool on) {
        center_ = on;
        update();
    }
    void setStretch(bool on) {
        stretch_ = on;
        update();
    }

    MouseDownHandler OnMouseDown;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    Bitmap picture_;
    RepaintBatch repaint_{this, &picture_.pixels()};
    QImage shown_;
    std::function<QImage()> pending_;
    bool center_ = false;
    bool stretch_ = false;
};

}  // namespace surface
