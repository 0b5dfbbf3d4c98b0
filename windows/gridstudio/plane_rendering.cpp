// The coordinate plane on the work area and the backing picture that keeps it.
#include "gridstudio/Unit1.h"
#include "gridstudio/drawing_history.h"
#include "gridstudio/plane_geometry.h"

#include <vector>

namespace gridstudio {

using namespace surface;

namespace {
Canvas& workArea() { return Form1->PaintBox1->canvas(); }
}  // namespace

void DrawGrid() {
    Canvas& c = workArea();
    // A gray line every unit: 43 columns for x = -21..21, 41 rows for y = -20..20;
    // the work area's last column and row lie beyond the last lines.
    c.pen.color = clGray;
    c.pen.width = 1;
    for (int i = 0; i <= 42; ++i) {
        c.moveTo(12 * i, 0);
        c.lineTo(12 * i, 480);
    }
    for (int i = 0; i <= 40; ++i) {
        c.moveTo(0, 12 * i);
        c.lineTo(504, 12 * i);
    }
    // The axes through the origin, two pixels wide. The y axis starts at 490, below
    // the work area, so that it runs out of the bottom edge without an end; each axis
    // ends at the edge in an arrow head, a triangle 7 pixels deep and 4 wide.
    c.pen.color = clBlack;
    c.pen.width = 2;
    c.moveTo(252, 490);
    c.lineTo(252, 0);
    c.lineTo(250, 7);
    c.lineTo(254, 7);
    c.lineTo(252, 0);
    c.moveTo(0, 240);
    c.lineTo(504, 240);
    c.lineTo(497, 238);
    c.lineTo(497, 242);
    c.lineTo(504, 240);
    // The letters beside the arrow heads: "Y" to the left of the top one, "X" below
    // the right one, on the background's colour.
    c.brush.color = clBtnFace;
    c.font.color = clBlack;
    c.textOut(240, 3, QStringLiteral("Y"));
    c.textOut(492, 244, QStringLiteral("X"));
    // A tick 3 pixels either side of each axis at every unit: x = -20..20 on the
    // x axis, every row on the y axis.
    c.pen.color = clBlack;
    c.pen.width = 1;
    for (int i = 0; i <= 40; ++i) {
        c.moveTo(12 + 12 * i, 237);
        c.lineTo(12 + 12 * i, 243);
        c.moveTo(249, 12 * i);
        c.lineTo(255, 12 * i);
    }
    c.moveTo(kOriginX, kOriginY);
}

void DrawScale(TColor color) {
    Canvas& c = workArea();
    c.brush.color = clBtnFace;
    c.font.color = color;
    for (int n = -20; n <= 18; n += 2) {
        const int d = (n <= -10 || n == 0) ? -6 : (n <= -1 || n >= 10) ? -3 : 0;
        c.textOut(249 + 12 * n + d, 241, QString::number(n));
        if (n != 0 && n != -20) c.textOut(239 + d, 234 - 12 * n, QString::number(n));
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
    c.fillRect(0, 0, 504, 480);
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
    BackingPicture.assign(Form1->Image5->picture());
}

void TForm1::PaintBox1Paint() {
    DrawGrid();
    if (ExerciseActive() == 1) DrawScale(clBlack);
    if (!BackingPicture.empty()) {
        const QRect area(0, 0, kWorkAreaWidth, kWorkAreaHeight);
        workArea().copyRect(area, BackingPicture.canvas(), area);
    }
    workArea().moveTo(PenPosition.x(), PenPosition.y());
}

void TForm1::CheckBox2Click() {
    if (CheckBox2->checked()) {
        DrawScale(clBlack);
    } else {
        DrawScale(clBtnFace);
        DrawGrid();
    }
    workArea().moveTo(PenPosition.x(), PenPosition.y());
}

}  // namespace gridstudio
