#pragma once
// Collects the rectangles that drawing calls change and asks the widget for one
// repaint when control returns to the event loop: a handler may make hundreds of
// drawing calls, and a repaint request for each would cost more than the drawing
// itself. The repaint covers only the pixels that differ from what the widget last
// painted: a handler that draws a whole picture anew to change a few pixels of it
// (an undo, a board redrawn up to the next point) sends only those few to the
// screen.
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "surface/pixel_surface.h"

namespace surface {

class RepaintBatch {
public:
    RepaintBatch(QWidget* widget, const PixelSurface* pixels) : widget_(widget), pixels_(pixels) {}

    // The pixels in r have been drawn on.
    void add(const QRect& r);
    // The widget has painted these pixels from the surface.
    void painted(const QRegion& region);

private:
    void flush();
    // The bounding box of the pixels in r that differ from the painted record.
    QRect differingWithin(const QRect& r) const;

    QWidget* widget_;
    const PixelSurface* pixels_;
    QRect dirty_;
    bool pending_ = false;
    // What the widget last painted, kept from its first repaint after a change on:
    // the start-up picture costs no second buffer. Zero (never a stored pixel) where
    // nothing is known.
    std::vector<std::uint32_t> shown_;
    QSize shownSize_;
    bool paintedOnce_ = false;
    bool changedSincePaint_ = false;
};

}  // namespace surface
