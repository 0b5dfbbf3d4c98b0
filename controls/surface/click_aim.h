#pragma once
// Which control a click on a magnified window lands on. At zoom n a picture's pixel
// is an n x n block of the screen, and the pixel of a click is the block it falls in
// (zoom.h); Qt, though, picks the control by the click's position rounded to a whole
// layout pixel, so the outer half of a picture's last column or row went to its
// neighbour, and the inner half of the block beside its first one reached it as
// pixel -1. The control is chosen here from the same block as the pixel.
#include <QMargins>
#include <QWidget>

namespace surface {

// Installed once for the application, by Application::setUp.
void aimClicksAtBlocks();

// Lets a picture take also the clicks that fall this far outside it, where only its
// parent's background lies: a mark on its very edge then answers a click on it from
// every side.
void reachBeyond(QWidget& picture, const QMargins& outside);

}  // namespace surface
