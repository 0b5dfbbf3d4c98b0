#pragma once
// Reads back what a drawing left on a surface, for the canvas tests.
#include <QPoint>
#include <QRect>
#include <ostream>
#include <set>
#include <utility>

#include "surface/pixel_surface.h"

inline void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "[" << r.left() << ".." << r.right() << "] x [" << r.top() << ".." << r.bottom() << "]";
}

namespace surface::probe {

// Points ordered row by row, so that sets compare and print readably.
struct RowMajor {
    bool operator()(const QPoint& a, const QPoint& b) const {
        return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
    }
};
using PointSet = std::set<QPoint, RowMajor>;

inline PointSet pixelsOf(const PixelSurface& s, TColor c) {
    PointSet found;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) == c) found.insert({x, y});
    return found;
}

inline PointSet pixelsNotOf(const PixelSurface& s, TColor background) {
    PointSet found;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.pixel(x, y) != background) found.insert({x, y});
    return found;
}

// The smallest rectangle holding every given point (null when there are none).
inline QRect extentOf(const PointSet& points) {
    QRect r;
    for (const QPoint& p : points) r = r.united(QRect(p, QSize(1, 1)));
    return r;
}

}  // namespace surface::probe
