#pragma once
// The whole-number zoom. At zoom n every pixel of the 1x layout is an n x n block of
// the screen: Qt's controls draw themselves sharp at n x, while the pictures (the
// canvases, the colour grid, the art) are drawn at 1x and magnified without
// smoothing, so that they are the same picture at every zoom and a click anywhere
// in a block means that block's pixel.
#include <QIcon>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPoint>
#include <QWidget>
#include <functional>

namespace surface {

// Which pixel of its widget's 1x layout a mouse event falls on. Qt rounds the
// event's position in the widget to a whole layout pixel, which would move the right
// and lower half of each block onto the next pixel; the position is cut down instead.
QPoint layoutPixel(const QMouseEvent& event);

// Runs draw on a painter over the widget's 1x picture and shows that picture on the
// widget, magnified block by block when the zoom is above 1.
void paintMagnified(QWidget& widget, const std::function<void(QPainter&)>& draw);

// An icon of a picture that a screen of zoom up to 4 shows magnified block by block,
// so that Qt never smooths it to fit a larger screen; disabled, it shows its own
// picture where one is given.
QIcon magnifiedIcon(const QImage& normal, const QImage& disabled = {});

}  // namespace surface
