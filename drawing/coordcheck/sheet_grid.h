#pragma once
// The program's grid on paper, drawn to a painter in millimetres: the game's board
// (0..16 on both axes, numbered 0..15, a frame with the numbers' margin) or the
// studio's plane (-21..21 by -20..20 with its ticks, letters and scale), grey lines
// and black axes; and the finished picture of an answer key on it, in the program's
// colours darkened enough to survive a black-and-white printer.
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

#include "coordcheck/page_units.h"
#include "coordcheck/problem.h"
#include "coordcheck/sheet_points.h"

namespace coordcheck {

class GridOnPage {
public:
    // The grid of `kind`, its whole picture (the board's frame, or the plane's edge)
    // centred horizontally in `area` and standing on its bottom edge.
    GridOnPage(FileKind kind, const QRectF& area);

    // The size of the grid's whole picture; a cell is 8 mm on the board and 4 mm on
    // the plane, large enough to mark a point with a pencil.
    static QSizeF size(FileKind kind);

    FileKind kind() const { return kind_; }
    QRectF bounds() const { return bounds_; }
    // The page point, in millimetres, of grid coordinates (x, y).
    QPointF at(double x, double y) const { return origin_ + QPointF(x, -y) * cell_; }

private:
    FileKind kind_;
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
