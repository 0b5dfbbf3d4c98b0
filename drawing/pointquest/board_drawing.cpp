#include "pointquest/board_drawing.h"

#include "pointquest/board_geometry.h"
#include "surface/bitmap.h"

namespace pointquest {
namespace {

constexpr int kLabelPoints = 12;
// The arrow heads reach this far back along their axes; the y axis's is narrower.
constexpr int kArrowDepth = 10, kYArrowHalfWidth = 2, kXArrowHalfWidth = 3;
// The labels of the y axis stand in the margin left of it, each a little above its
// row; those of the x axis just below it, a little left of their columns.
constexpr int kYLabelLeft = 6, kYLabelAboveRow = 8;
constexpr int kXLabelTop = kOriginY + 2, kXLabelLeftOfColumn = 5;
constexpr int kMarkHalfSize = 4;
constexpr int kStrokeWidth = 3;

void drawMark(surface::Canvas& canvas, int x, int y) {
    canvas.pen.color = surface::clGreen;
    canvas.brush.color = surface::clGreen;
    canvas.ellipse(x - kMarkHalfSize, y - kMarkHalfSize, x + kMarkHalfSize, y + kMarkHalfSize);
}

void drawSegment(surface::Canvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.pen.width = kStrokeWidth;
    canvas.pen.color = surface::clBlue;
    canvas.brush.color = surface::clBlue;
    canvas.moveTo(x1, y1);
    canvas.lineTo(x2, y2);
}

void setBoardPens(surface::Canvas& canvas) {
    canvas.brush.color = surface::clWhite;
    canvas.pen.color = surface::clBlack;
    canvas.pen.width = 1;
}

void drawBoardSteps(surface::Canvas& canvas) {
    setBoardPens(canvas);
    canvas.rectangle(0, 0, kBoardSize, kBoardSize);

    // y axis with its arrow head at the top, as one pen path
    canvas.moveTo(kOriginX, kOriginY);
    canvas.lineTo(kOriginX, 0);
    canvas.lineTo(kOriginX - kYArrowHalfWidth, kArrowDepth);
    canvas.lineTo(kOriginX, 0);
    canvas.lineTo(kOriginX + kYArrowHalfWidth, kArrowDepth);
    // x axis with its arrow head at the right
    canvas.moveTo(kOriginX, kOriginY);
    canvas.lineTo(kBoardSize, kOriginY);
    canvas.lineTo(kBoardSize - kArrowDepth, kOriginY - kXArrowHalfWidth);
    canvas.lineTo(kBoardSize, kOriginY);
    canvas.lineTo(kBoardSize - kArrowDepth, kOriginY + kXArrowHalfWidth);

    canvas.font.setSize(kLabelPoints);
    canvas.textOut(kYLabelLeft, kOriginY - kYLabelAboveRow, QStringLiteral("0"));

    // Coordinate 16 lies on the board's edges and gets neither a line nor a label.
    int label = 1;
    for (int row = kOriginY - kUnit; row > 0; row -= kUnit, ++label) {
        canvas.moveTo(kOriginX, row);
        canvas.lineTo(kBoardSize, row);
        canvas.font.setSize(kLabelPoints);
        canvas.textOut(kYLabelLeft, row - kYLabelAboveRow, QString::number(label));
    }
    label = 1;
    for (int column = kOriginX + kUnit; column < kBoardSize; column += kUnit, ++label) {
        canvas.moveTo(column, kOriginY);
        canvas.lineTo(column, 0);
        canvas.font.setSize(kLabelPoints);
        canvas.textOut(column - kXLabelLeftOfColumn, kXLabelTop, QString::number(label));
    }
}

// The empty board is the same picture every time, and writing its 31 labels is most
// of the cost of drawing it, which every correct click pays: it is drawn by its
// steps once and copied from then on.
struct EmptyBoard {
    surface::Bitmap picture{kBoardSize, kBoardSize};
    EmptyBoard() { drawBoardSteps(picture.canvas()); }
};

}  // namespace

void drawBoard(surface::Canvas& canvas) {
    static const EmptyBoard empty;
    const QRect whole(0, 0, kBoardSize, kBoardSize);
    canvas.copyRect(whole, empty.picture.canvas(), whole);
    setBoardPens(canvas);
    canvas.font.setSize(kLabelPoints);
}

void drawPicture(surface::Canvas& canvas, const EntryTable& a, const EntryTable& b, int k) {
    canvas.pen.width = kStrokeWidth;
    for (int i = 1; i <= k; ++i) {
        if (a[i] == kBreak) continue;
        if (i > 1 && a[i - 1] != kBreak) drawSegment(canvas, a[i - 1], b[i - 1], a[i], b[i]);
        drawMark(canvas, a[i], b[i]);
    }
}

void drawCross(surface::Canvas& canvas, int x, int y, int halfSize) {
    canvas.pen.color = surface::clRed;
    canvas.brush.color = surface::clRed;
    canvas.pen.width = 2;
    canvas.moveTo(x - halfSize, y - halfSize);
    canvas.lineTo(x + halfSize, y + halfSize);
    canvas.moveTo(x + halfSize, y - halfSize);
    canvas.lineTo(x - halfSize, y + halfSize);
}

}  // namespace pointquest
