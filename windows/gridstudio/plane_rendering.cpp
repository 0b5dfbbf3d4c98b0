// The coordinate plane on the work area and the backing picture that keeps it.
#include "gridstudio/Unit1.h"
#include "gridstudio/drawing_history.h"
#include "gridstudio/plane_geometry.h"

#include <vector>

namespace gridstudio {

using namespace surface;

namespace {
Canvas& workArea() { return Form1->PaintBox1->canvas(); }

// The vertical axis starts this far below the work area, so that it runs out of the
// bottom edge without an end.
constexpr int kAxisOverhang = 10;
// An arrow head is a triangle this deep along its axis and twice as wide across.
constexpr int kArrowDepth = 7, kArrowHalfWidth = 2;
// A tick reaches this far to either side of its axis.
constexpr int kTickReach = 3;
// The letters' top-left corners, a unit short of the arrow heads.
constexpr QPoint kLetterY{kOriginX - kUnit, 3}, kLetterX{kLastColumn - kUnit, kOriginY + 4};
}  // namespace

void DrawGrid() {
    Canvas& c = workArea();
    // A gray line every unit: 43 columns for x = -21..21, 41 rows for y = -20..20;
    // the work area's last column and row lie beyond the last lines.
    c.pen.color = clGray;
    c.pen.width = 1;
    for (int column = 0; column <= kLastColumn; column += kUnit) {
        c.moveTo(column, 0);
        c.lineTo(column, kLastRow);
    }
    for (int row = 0; row <= kLastRow; row += kUnit) {
        c.moveTo(0, row);
        c.lineTo(kLastColumn, row);
    }
    // The axes through the origin, two pixels wide, each ending at the edge in an
    // arrow head.
    c.pen.color = clBlack;
    c.pen.width = 2;
    c.moveTo(kOriginX, kLastRow + kAxisOverhang);
    c.lineTo(kOriginX, 0);
    c.lineTo(kOriginX - kArrowHalfWidth, kArrowDepth);
    c.lineTo(kOriginX + kArrowHalfWidth, kArrowDepth);
    c.lineTo(kOriginX, 0);
    c.moveTo(0, kOriginY);
    c.lineTo(kLastColumn, kOriginY);
    c.lineTo(kLastColumn - kArrowDepth, kOriginY - kArrowHalfWidth);
    c.lineTo(kLastColumn - kArrowDepth, kOriginY + kArrowHalfWidth);
    c.lineTo(kLastColumn, kOriginY);
    // The letters on the background's colour.
    c.brush.color = clBtnFace;
    c.font.color = clBlack;
    c.textOut(kLetterY.x(), kLetterY.y(), QStringLiteral("Y"));
    c.textOut(kLetterX.x(), kLetterX.y(), QStringLiteral("X"));
    // A tick at every unit: x = -20..20 on the x axis, every row on the y axis.
    c.pen.color = clBlack;
    c.pen.width = 1;
    for (int i = 0; i < kMaxPlaneY - kMinPlaneY + 1; ++i) {
        const int x = kUnit * (i + 1), y = kUnit * i;
        c.moveTo(x, kOriginY - kTickReach);
        c.lineTo(x, kOriginY + kTickReach);
        c.moveTo(kOriginX - kTickReach, y);
        c.lineTo(kOriginX + kTickReach, y);
    }
    c.moveTo(kOriginX, kOriginY);
}

void DrawScale(TColor color) {
    Canvas& c = workArea();
    c.brush.color = clBtnFace;
    c.font.color = color;
    // Every second unit from the lowest up to short of the highest, the numbers
    // moved left by the room their digits and sign take.
    for (int n = kMinPlaneY; n < kMaxPlaneY; n += 2) {
        const int d = (n <= -10 || n == 0) ? -6 : (n <= -1 || n >= 10) ? -3 : 0;
        c.textOut(kOriginX - 3 + kUnit * n + d, kOriginY + 1, QString::number(n));
        if (n != 0 && n != kMinPlaneY) c.textOut(kOriginX - 13 + d, kOriginY - 6 - kUnit * n, QString::number(n));
        Form1->CheckBox2->setEnabled(false);
    }
    if (ExerciseActive() != 1) SaveToBackingPicture();
    c.moveTo(kOriginX, kOriginY);
}

namespace {
// The cleared work area with its grid, drawn once on first use, and the pixels that
// drawing leaves untouched (they keep what the work area had).
struct EmptyPlane {
    PixelSurface pixels;
    std::vector<QPoint> untouched;
};

void drawClearedGrid(Canvas& c) {
    c.brush.color = clBtnFace;
    c.fillRect(0, 0, kLastColumn, kLastRow);
    DrawGrid();
}

const EmptyPlane& emptyPlane() {
    static const EmptyPlane plane = [] {
        // Drawn on two areas of different colours: a pixel that differs between
        // them was not drawn.
        Canvas& c = workArea();
        PixelSurface* const shown = c.target();
        PixelSurface other(kWorkAreaWidth, kWorkAreaHeight, clBlack);
        EmptyPlane p{PixelSurface(kWorkAreaWidth, kWorkAreaHeight, clWhite), {}};
        c.setTarget(&other);
        drawClearedGrid(c);
        c.setTarget(&p.pixels);
        drawClearedGrid(c);
        c.setTarget(shown);
        for (int y = 0; y < kWorkAreaHeight; ++y)
            for (int x = 0; x < kWorkAreaWidth; ++x)
                if (p.pixels.pixel(x, y) != other.pixel(x, y)) p.untouched.push_back({x, y});
        return p;
    }();
    return plane;
}
}  // namespace

void DrawEmptyPlane() {
    const EmptyPlane& plane = emptyPlane();
    PixelSurface& shown = Form1->PaintBox1->pixels();
    std::vector<TColor> kept;
    for (const QPoint& p : plane.untouched) kept.push_back(shown.pixel(p.x(), p.y()));
    const QRect area(0, 0, kWorkAreaWidth, kWorkAreaHeight);
    Canvas picture(const_cast<PixelSurface*>(&plane.pixels));  // only read from
    Canvas& c = workArea();
    c.copyRect(area, picture, area);
    for (std::size_t i = 0; i < kept.size(); ++i)
        shown.setPixel(plane.untouched[i].x(), plane.untouched[i].y(), kept[i]);
    // The canvas is left as drawing the grid leaves it.
    c.pen = {clBlack, 1};
    c.brush.color = clBtnFace;
    c.font.color = clBlack;
    c.moveTo(kOriginX, kOriginY);
}

void SaveToBackingPicture() {
    const QRect area(0, 0, Form1->PaintBox1->width(), Form1->PaintBox1->height());
    Form1->Image5->canvas().copyRect(area, workArea(), area);
    Studio.BackingPicture.assign(Form1->Image5->picture());
}

void TForm1::PaintBox1Paint() {
    DrawGrid();
    if (ExerciseActive() == 1) DrawScale(clBlack);
    if (!Studio.BackingPicture.empty()) {
        const QRect area(0, 0, kWorkAreaWidth, kWorkAreaHeight);
        workArea().copyRect(area, Studio.BackingPicture.canvas(), area);
    }
    workArea().moveTo(Studio.PenPosition.x(), Studio.PenPosition.y());
}

void TForm1::CheckBox2Click() {
    if (CheckBox2->checked()) {
        DrawScale(clBlack);
    } else {
        DrawScale(clBtnFace);
        DrawGrid();
    }
    workArea().moveTo(Studio.PenPosition.x(), Studio.PenPosition.y());
}

}  // namespace gridstudio
