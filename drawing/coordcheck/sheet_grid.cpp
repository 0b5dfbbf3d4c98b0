#include "coordcheck/sheet_grid.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QString>

#include "coordcheck/sheet_fonts.h"
#include "gridstudio/plane_geometry.h"
#include "pointquest/board_geometry.h"

namespace coordcheck {
namespace {

constexpr double kBoardCellMm = 8;
constexpr double kPlaneCellMm = 4;
constexpr int kBoardMax = pointquest::kMaxCoordinate;  // on the board's top and right edges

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
enum class Side { Below, Left };

// A label on a white ground, as the studio writes its scale over the grid; the gap is
// between the anchor and the label's nearest edge.
void label(QPainter& painter, const PageMillimetres& mm, QPointF anchor, Side side, double gapMm, const QString& text) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QSizeF size(mm.toMm(metrics.horizontalAdvance(text)), mm.toMm(metrics.height()));
    const QPointF topLeft = side == Side::Below ? anchor + QPointF(-size.width() / 2, gapMm)
                                                : anchor + QPointF(-gapMm - size.width(), -size.height() / 2);
    const QRectF box = mm.rect({topLeft, size});
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, text);
}

void drawBoard(QPainter& painter, const PageMillimetres& mm, const GridOnPage& grid) {
    painter.setPen(pen(mm, kGridGrey, kGridLineMm, Qt::SquareCap));
    painter.drawRect(mm.rect(grid.bounds()));
    for (int i = 1; i < kBoardMax; ++i) {
        line(painter, mm, grid.at(i, 0), grid.at(i, kBoardMax));
        line(painter, mm, grid.at(0, i), grid.at(kBoardMax, i));
    }
    axis(painter, mm, grid.at(0, 0), grid.at(0, kBoardMax));
    axis(painter, mm, grid.at(0, 0), grid.at(kBoardMax, 0));
    // Coordinate 16 lies on the edges and has no number, as in the game.
    painter.setFont(sheetFont(10));
    constexpr double kGapMm = 1.2;
    for (int i = 0; i < kBoardMax; ++i) label(painter, mm, grid.at(0, i), Side::Left, kGapMm, QString::number(i));
    for (int i = 1; i < kBoardMax; ++i) label(painter, mm, grid.at(i, 0), Side::Below, kGapMm, QString::number(i));
}

void drawPlane(QPainter& painter, const PageMillimetres& mm, const GridOnPage& grid) {
    using namespace gridstudio;
    painter.setPen(pen(mm, kGridGrey, kGridLineMm, Qt::SquareCap));
    for (int x = kMinPlaneX; x <= kMaxPlaneX; ++x) line(painter, mm, grid.at(x, kMinPlaneY), grid.at(x, kMaxPlaneY));
    for (int y = kMinPlaneY; y <= kMaxPlaneY; ++y) line(painter, mm, grid.at(kMinPlaneX, y), grid.at(kMaxPlaneX, y));
    axis(painter, mm, grid.at(0, kMinPlaneY), grid.at(0, kMaxPlaneY));
    axis(painter, mm, grid.at(kMinPlaneX, 0), grid.at(kMaxPlaneX, 0));

    // Ticks at every whole number but the plane's outer edges, a quarter cell each way.
    painter.setPen(pen(mm, Qt::black, kTickMm));
    constexpr double kTickReach = 0.25;
    for (int x = kMinPlaneX + 1; x < kMaxPlaneX; ++x)
        line(painter, mm, grid.at(x, -kTickReach), grid.at(x, kTickReach));
    for (int y = kMinPlaneY; y <= kMaxPlaneY; ++y) line(painter, mm, grid.at(-kTickReach, y), grid.at(kTickReach, y));

    // The letters where the studio writes them: Y left of the arrow, X below it.
    painter.setFont(sheetFont(9));
    label(painter, mm, grid.at(-0.35, 19.5), Side::Left, 0, QStringLiteral("Y"));
    label(painter, mm, grid.at(20.5, -0.3), Side::Below, 0, QStringLiteral("X"));

    // The studio's scale: every even number from -20 to 18 below the horizontal axis,
    // and from -18 to 18 but 0 left of the vertical one; 20 on neither.
    painter.setFont(sheetFont(8));
    constexpr double kGapMm = 1.2;
    for (int n = -20; n <= 18; n += 2) {
        if (n == 0)
            label(painter, mm, grid.at(-0.45, 0), Side::Below, kGapMm, QStringLiteral("0"));
        else
            label(painter, mm, grid.at(n, 0), Side::Below, kGapMm, QString::number(n));
        if (n != 0 && n != -20) label(painter, mm, grid.at(0, n), Side::Left, kGapMm, QString::number(n));
    }
}

}  // namespace

GridOnPage::GridOnPage(FileKind kind, const QRectF& area)
    : kind_(kind), cell_(kind == FileKind::Level ? kBoardCellMm : kPlaneCellMm) {
    const QSizeF whole = size(kind);
    bounds_ = QRectF(QPointF(area.center().x() - whole.width() / 2, area.bottom() - whole.height()), whole);
    origin_ = kind == FileKind::Level
                  ? bounds_.bottomLeft() + QPointF(cell_, -cell_)
                  : bounds_.topLeft() + QPointF(-gridstudio::kMinPlaneX, gridstudio::kMaxPlaneY) * cell_;
}

QSizeF GridOnPage::size(FileKind kind) {
    if (kind == FileKind::Level) return QSizeF(kBoardMax + 1, kBoardMax + 1) * kBoardCellMm;
    using namespace gridstudio;
    return QSizeF(kMaxPlaneX - kMinPlaneX, kMaxPlaneY - kMinPlaneY) * kPlaneCellMm;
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
