#include "coordcheck/sheet_grid.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QString>
#include <algorithm>

#include "coordcheck/sheet_fonts.h"
#include "gridstudio/plane_geometry.h"
#include "pointquest/board_geometry.h"

namespace coordcheck {
namespace {

constexpr double kBoardCellMm = 8;
constexpr double kPlaneCellMm = 4;
// The board has a cell's margin left of and below its axes for the numbers.
constexpr int kBoardMargin = 1;
// From this cell on, the plane's scale numbers every line in a larger face; below
// it, every other line, as the studio does, so that the numbers keep apart.
constexpr double kEveryNumberCellMm = 6;

const QColor kGridGrey(0x80, 0x80, 0x80);
constexpr double kGridLineMm = 0.2;
constexpr double kAxisMm = 0.45;
constexpr double kTickMm = 0.25;
constexpr double kArrowLengthMm = 2.8;
constexpr double kArrowHalfWidthMm = 1.1;

// The game's green marks and blue segments, the studio's navy.
const QColor kBoardSegment(0x00, 0x00, 0x9C);
const QColor kBoardMark(0x00, 0x64, 0x00);
constexpr double kBoardSegmentMm = 0.8, kBoardMarkRadiusMm = 1.3;
const QColor kPlaneInk(0x00, 0x00, 0x80);
constexpr double kPlaneLineMm = 0.6, kPlaneDotRadiusMm = 0.9;

QPen pen(const PageMillimetres& mm, const QColor& color, double widthMm, Qt::PenCapStyle cap = Qt::FlatCap) {
    return QPen(color, mm.length(widthMm), Qt::SolidLine, cap, Qt::MiterJoin);
}

void line(QPainter& painter, const PageMillimetres& mm, QPointF from, QPointF to) {
    painter.drawLine(mm.at(from), mm.at(to));
}

// An axis from `from` to its arrow's tip at `to`, the arrow drawn as two strokes back
// from the tip, as the programs draw it.
void axis(QPainter& painter, const PageMillimetres& mm, QPointF from, QPointF to) {
    painter.setPen(pen(mm, Qt::black, kAxisMm, Qt::SquareCap));
    line(painter, mm, from, to);
    const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF across(-along.y(), along.x());
    const QPointF back = to - along * kArrowLengthMm;
    QPainterPath arrow(mm.at(back + across * kArrowHalfWidthMm));
    arrow.lineTo(mm.at(to));
    arrow.lineTo(mm.at(back - across * kArrowHalfWidthMm));
    painter.drawPath(arrow);
}

// Where a label stands against its anchor point.
enum class Side { Below, Left, Above, Right };

// A label's box on the page; the gap is between the anchor and the label's nearest
// edge.
QRectF labelBox(const QPainter& painter, const PageMillimetres& mm, QPointF anchor, Side side, double gapMm,
                const QString& text) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QSizeF size(mm.toMm(metrics.horizontalAdvance(text)), mm.toMm(metrics.height()));
    const QPointF topLeft = [&] {
        switch (side) {
            case Side::Below: return anchor + QPointF(-size.width() / 2, gapMm);
            case Side::Above: return anchor + QPointF(-size.width() / 2, -gapMm - size.height());
            case Side::Left: return anchor + QPointF(-gapMm - size.width(), -size.height() / 2);
            default: return anchor + QPointF(gapMm, -size.height() / 2);
        }
    }();
    return mm.rect({topLeft, size});
}

// A label on a white ground, as the studio writes its scale over the grid.
void label(QPainter& painter, const QRectF& box, const QString& text) {
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, text);
}

void label(QPainter& painter, const PageMillimetres& mm, QPointF anchor, Side side, double gapMm, const QString& text) {
    label(painter, labelBox(painter, mm, anchor, side, gapMm, text), text);
}

void drawBoard(QPainter& painter, const PageMillimetres& mm, const GridOnPage& grid) {
    const GridRegion& r = grid.region();
    painter.setPen(pen(mm, kGridGrey, kGridLineMm, Qt::SquareCap));
    painter.drawRect(mm.rect(grid.bounds()));
    for (int x = r.left + 1; x < r.right; ++x) line(painter, mm, grid.at(x, r.bottom), grid.at(x, r.top));
    for (int y = r.bottom + 1; y < r.top; ++y) line(painter, mm, grid.at(r.left, y), grid.at(r.right, y));
    axis(painter, mm, grid.at(0, 0), grid.at(0, r.top));
    axis(painter, mm, grid.at(0, 0), grid.at(r.right, 0));
    // The lines on the top and right edges have no number, as coordinate 16 in the game.
    painter.setFont(sheetFont(10));
    constexpr double kGapMm = 1.2;
    for (int y = r.bottom; y < r.top; ++y) label(painter, mm, grid.at(0, y), Side::Left, kGapMm, QString::number(y));
    for (int x = r.left + 1; x < r.right; ++x)
        label(painter, mm, grid.at(x, 0), Side::Below, kGapMm, QString::number(x));
}

void drawPlane(QPainter& painter, const PageMillimetres& mm, const GridOnPage& grid) {
    const GridRegion& r = grid.region();
    painter.setPen(pen(mm, kGridGrey, kGridLineMm, Qt::SquareCap));
    for (int x = r.left; x <= r.right; ++x) line(painter, mm, grid.at(x, r.bottom), grid.at(x, r.top));
    for (int y = r.bottom; y <= r.top; ++y) line(painter, mm, grid.at(r.left, y), grid.at(r.right, y));
    axis(painter, mm, grid.at(0, r.bottom), grid.at(0, r.top));
    axis(painter, mm, grid.at(r.left, 0), grid.at(r.right, 0));

    // Ticks at every whole number but the region's left and right edges, a quarter
    // cell each way.
    painter.setPen(pen(mm, Qt::black, kTickMm));
    constexpr double kTickReach = 0.25;
    for (int x = r.left + 1; x < r.right; ++x) line(painter, mm, grid.at(x, -kTickReach), grid.at(x, kTickReach));
    for (int y = r.bottom; y <= r.top; ++y) line(painter, mm, grid.at(-kTickReach, y), grid.at(kTickReach, y));

    // The letters on the whole plane where the studio writes them, Y left of the arrow
    // and X below it; on a part of the plane across the axes from the numbers, so
    // that the number of a point by an arrow is there too.
    const bool large = grid.cell() >= kEveryNumberCellMm;
    const bool whole = r == wholeRegion(FileKind::Exercise);
    painter.setFont(sheetFont(large ? 11 : 9));
    const QString y = QStringLiteral("Y"), x = QStringLiteral("X");
    const QRectF yBox = whole ? labelBox(painter, mm, grid.at(-0.35, r.top - 0.5), Side::Left, 0, y)
                              : labelBox(painter, mm, grid.at(0.35, r.top - 0.5), Side::Right, 0, y);
    const QRectF xBox = whole ? labelBox(painter, mm, grid.at(r.right - 0.5, -0.3), Side::Below, 0, x)
                              : labelBox(painter, mm, grid.at(r.right - 0.5, 0.3), Side::Above, 0, x);
    label(painter, yBox, y);
    label(painter, xBox, x);

    // The scale on the lines inside the region, below the horizontal axis and left of
    // the vertical one, 0 once at the origin's lower left; a number that would cover a
    // letter is left out, as the studio leaves out 20.
    painter.setFont(sheetFont(large ? 10 : 8));
    constexpr double kGapMm = 1.2;
    const int step = large ? 1 : 2;
    const auto scale = [&](QPointF anchor, Side side, int n) {
        const QString text = QString::number(n);
        const QRectF box = labelBox(painter, mm, anchor, side, kGapMm, text);
        if (!box.intersects(xBox) && !box.intersects(yBox)) label(painter, box, text);
    };
    const auto numbered = [step](int n) { return n % step == 0; };
    for (int n = r.left + 1; n < r.right; ++n)
        if (numbered(n)) scale(n == 0 ? grid.at(-0.45, 0) : grid.at(n, 0), Side::Below, n);
    for (int n = r.bottom + 1; n < r.top; ++n)
        if (n != 0 && numbered(n)) scale(grid.at(0, n), Side::Left, n);
}

}  // namespace

GridRegion wholeRegion(FileKind kind) {
    if (kind == FileKind::Level) return {0, 0, pointquest::kMaxCoordinate, pointquest::kMaxCoordinate};
    using namespace gridstudio;
    return {kMinPlaneX, kMinPlaneY, kMaxPlaneX, kMaxPlaneY};
}

GridRegion fittedRegion(FileKind kind, const std::vector<SheetPoint>& points) {
    GridRegion fitted{0, 0, 0, 0};
    for (const SheetPoint& p : points) {
        fitted.left = std::min(fitted.left, p.x);
        fitted.right = std::max(fitted.right, p.x);
        fitted.bottom = std::min(fitted.bottom, p.y);
        fitted.top = std::max(fitted.top, p.y);
    }
    const GridRegion whole = wholeRegion(kind);
    // The board's axes are its left and bottom edges, with the numbers' margin beyond.
    const int margin = kind == FileKind::Level ? 0 : 1;
    return {std::clamp(fitted.left - margin, whole.left, 0), std::clamp(fitted.bottom - margin, whole.bottom, 0),
            std::clamp(fitted.right + 1, 1, whole.right), std::clamp(fitted.top + 1, 1, whole.top)};
}

double GridOnPage::usualCellMm(FileKind kind) { return kind == FileKind::Level ? kBoardCellMm : kPlaneCellMm; }

GridOnPage::GridOnPage(FileKind kind, const GridRegion& region, double cellMm, const QRectF& area)
    : kind_(kind), region_(region), cell_(cellMm) {
    const QSizeF whole = size(kind, region, cellMm);
    bounds_ = QRectF(QPointF(area.center().x() - whole.width() / 2, area.bottom() - whole.height()), whole);
    const int margin = kind == FileKind::Level ? kBoardMargin : 0;
    origin_ = bounds_.bottomLeft() + QPointF(margin - region.left, region.bottom - margin) * cell_;
}

QSizeF GridOnPage::size(FileKind kind, const GridRegion& region, double cellMm) {
    const int margin = kind == FileKind::Level ? kBoardMargin : 0;
    return QSizeF(region.columns() + margin, region.rows() + margin) * cellMm;
}

void drawEmptyGrid(QPainter& painter, const PageMillimetres& mm, const GridOnPage& grid) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (grid.kind() == FileKind::Level)
        drawBoard(painter, mm, grid);
    else
        drawPlane(painter, mm, grid);
    painter.restore();
}

void drawKeyPicture(QPainter& painter, const PageMillimetres& mm, const GridOnPage& grid,
                    const std::vector<SheetPoint>& points) {
    const bool board = grid.kind() == FileKind::Level;
    const QColor lineColor = board ? kBoardSegment : kPlaneInk;
    const QColor markColor = board ? kBoardMark : kPlaneInk;
    const double radius = mm.length(board ? kBoardMarkRadiusMm : kPlaneDotRadiusMm);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A point on the board's edge is cut off there, as on the game's board.
    painter.setClipRect(mm.rect(grid.bounds()));
    const QPen linePen = pen(mm, lineColor, board ? kBoardSegmentMm : kPlaneLineMm, Qt::RoundCap);
    for (std::size_t i = 0; i < points.size(); ++i) {
        const QPointF at = mm.at(grid.at(points[i].x, points[i].y));
        if (i > 0 && points[i].joined) {
            painter.setPen(linePen);
            painter.drawLine(mm.at(grid.at(points[i - 1].x, points[i - 1].y)), at);
        }
        if (!points[i].marked) continue;
        painter.setPen(Qt::NoPen);
        painter.setBrush(markColor);
        painter.drawEllipse(at, radius, radius);
    }
    painter.restore();
}

}  // namespace coordcheck
