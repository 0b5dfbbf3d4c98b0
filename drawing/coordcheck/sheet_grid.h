#pragma once
// The program's grid on paper, drawn to a painter in millimetres: the game's board
// (numbered along both axes, a frame with the numbers' margin) or the studio's plane
// (its ticks, letters and scale), grey lines and black axes, the whole of it or only
// the part a picture uses; and the finished picture of an answer key on it, in the
// program's colours darkened enough to survive a black-and-white printer.
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

#include "coordcheck/page_units.h"
#include "coordcheck/problem.h"
#include "coordcheck/sheet_points.h"

namespace coordcheck {

// The part of the program's plane a sheet shows: the grid lines from left to right
// and from bottom to top, in grid coordinates.
struct GridRegion {
    int left, bottom, right, top;
    int columns() const { return right - left; }
    int rows() const { return top - bottom; }
    bool operator==(const GridRegion&) const = default;
};

// The game's whole board, 0..16 on both axes, or the studio's whole plane,
// -21..21 by -20..20.
GridRegion wholeRegion(FileKind kind);

// The part of the whole that the points use, a cell more on every side, and both
// axes in it: a pupil finds a point by counting from the axes.
GridRegion fittedRegion(FileKind kind, const std::vector<SheetPoint>& points);

class GridOnPage {
public:
    // The cell the whole board (8 mm) or plane (4 mm) is printed in, as large as fits
    // A4 and still large enough to mark a point with a pencil.
    static double usualCellMm(FileKind kind);

    // `region` of the grid of `kind` in cells of `cellMm`, its whole picture (with the
    // board's frame) centred horizontally in `area` and standing on its bottom edge.
    GridOnPage(FileKind kind, const GridRegion& region, double cellMm, const QRectF& area);

    // The size of the grid's whole picture: the region and, on the board, the margin
    // for its numbers left of and below it.
    static QSizeF size(FileKind kind, const GridRegion& region, double cellMm);

    FileKind kind() const { return kind_; }
    const GridRegion& region() const { return region_; }
    double cell() const { return cell_; }
    QRectF bounds() const { return bounds_; }
    // The page point, in millimetres, of grid coordinates (x, y).
    QPointF at(double x, double y) const { return origin_ + QPointF(x, -y) * cell_; }

private:
    FileKind kind_;
    GridRegion region_;
    double cell_;
    QRectF bounds_;
    QPointF origin_;
};

void drawEmptyGrid(QPainter& painter, const PageMillimetres& mm, const GridOnPage& grid);

// The points drawn as the program draws them once the pupil has marked them all: each
// line to a joined point first, then the point's mark over it.
void drawKeyPicture(QPainter& painter, const PageMillimetres& mm, const GridOnPage& grid,
                    const std::vector<SheetPoint>& points);

}  // namespace coordcheck
