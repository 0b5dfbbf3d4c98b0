/*
 * Shows one picture in a widget of fixed size: setPicture() keeps the image and asks for a
 * repaint, and paintEvent() draws it at 1x inside paintMagnified(), over the window's background.
 */
#include "classdesk/picture_view.h"

#include <QPainter>

#include "surface/zoom.h"

namespace classdesk {

PictureView::PictureView(QSize normal, QWidget* parent) : QWidget(parent), normal_(normal) { setFixedSize(normal); }

void PictureView::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PictureView::paintEvent(QPaintEvent*) {
    surface::paintMagnified(*this, [this](QPainter& painter) {
        painter.fillRect(rect(), palette().window());
        if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
    });
}

}  // namespace classdesk
