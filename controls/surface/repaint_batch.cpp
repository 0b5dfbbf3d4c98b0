/*
 * Gathers changed rectangles into one bounding box and queues a single flush for it. The flush
 * asks the widget to repaint only where the surface differs from the record of what was last
 * painted, or the whole box while there is no record. Each paint then copies its region into that
 * record, which closes the circle.
 */
#include "surface/repaint_batch.h"

#include <QMetaObject>
#include <algorithm>
#include <cstring>

namespace surface {

void RepaintBatch::add(const QRect& r) {
    if (paintedOnce_) changedSincePaint_ = true;
    dirty_ |= r;
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(
        widget_, [this] { flush(); }, Qt::QueuedConnection);
}

void RepaintBatch::flush() {
    pending_ = false;
    const QRect r = dirty_;
    dirty_ = QRect();
    widget_->update(shown_.empty() ? r : differingWithin(r));
}

QRect RepaintBatch::differingWithin(const QRect& r) const {
    const QSize size(pixels_->width(), pixels_->height());
    if (size != shownSize_) return r;
    const QRect area = r.intersected(pixels_->bounds());
    int top = -1, bottom = -1, left = area.right() + 1, right = area.left() - 1;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const std::uint32_t* now = pixels_->row(y) + area.left();
        const std::uint32_t* was = shown_.data() + static_cast<std::size_t>(y) * size.width() + area.left();
        const int n = area.width();
        // Equal rows are skipped, which also guarantees that the two scans below stop at a
        // differing pixel.
        if (std::memcmp(now, was, n * sizeof *now) == 0) continue;
        if (top < 0) top = y;
        bottom = y;
        int first = 0, last = n - 1;
        while (now[first] == was[first]) ++first;
        while (now[last] == was[last]) --last;
        // With area.left() 10 and differences at columns 12 and 15, first is 2 and last is 5,
        // giving left 12 and right 15.
        left = std::min(left, area.left() + first);
        right = std::max(right, area.left() + last);
    }
    if (top < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void RepaintBatch::painted(const QRegion& region) {
    const QSize size(pixels_->width(), pixels_->height());
    if (shown_.empty()) {
        const bool firstChange = paintedOnce_ && changedSincePaint_;
        paintedOnce_ = true;
        if (!firstChange) return;
    }
    if (size != shownSize_) {
        // A new size voids the old rows; zeros make every pixel not copied below count as
        // different.
        shown_.assign(static_cast<std::size_t>(size.width()) * size.height(), 0);
        shownSize_ = size;
    }
    for (const QRect& painted : region) {
        const QRect r = painted.intersected(pixels_->bounds());
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(shown_.data() + static_cast<std::size_t>(y) * size.width() + r.left(),
                        pixels_->row(y) + r.left(), r.width() * sizeof(std::uint32_t));
    }
}

}  // namespace surface
