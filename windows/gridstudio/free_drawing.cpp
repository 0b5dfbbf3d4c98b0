// Clicks and drags on the work area: placing points, filling cells, and the
// controls that steer them.
#include "gridstudio/Unit1.h"
#include "gridstudio/drawing_history.h"
#include "gridstudio/plane_geometry.h"
#include "gridstudio/press_job.h"
#include "surface/application.h"

namespace gridstudio {

using namespace surface;

namespace {

constexpr int kFillCursor = 7;

// A point of free drawing: snapped or exact, alone or joined, and recorded.
void PlacePoint(int X, int Y) {
    TForm1& f = *Form1;
    const bool joined = f.RadioGroup2->itemIndex() == 1;
    int px = X, py = Y;
    if (f.RadioGroup3->itemIndex() == 0) {
        const SnapResult snap = Studio.SnapToNode(X, Y);
        if (!snap.found) return;
        px = snap.nodeX;
        py = snap.nodeY;
    }
    DrawPoint(px, py, joined);
    if (CurrentColor() != clNavy) Studio.PictureBeyondHistory.colouredOrFilled = true;
    Studio.AppendHistory({px, py, joined ? 0 : 1});
}

bool startsNoDragFill(TColor c) { return c == clGray || c == clBlack || c == clNavy; }

}  // namespace

void DrawPoint(int x, int y, bool joined) {
    Canvas& c = Form1->PaintBox1->canvas();
    if (joined) c.lineTo(x, y);
    c.ellipse(x - 2, y - 2, x + 2, y + 2);
    c.moveTo(x, y);
    Studio.PenPosition = {x, y};
}

void TForm1::PaintBox1MouseDown(MouseButton, ShiftState, int X, int Y) {
    Canvas& c = PaintBox1->canvas();
    switch (ChoosePressJob({TabbedNotebook1->pageIndex(), ExerciseActive(), FillMode(), RadioGroup4->itemIndex()})) {
        case PressJob::PlacePoint:
            UseCurrentColor();
            c.pen.width = 2;
            PlacePoint(X, Y);
            break;
        case PressJob::FillCell:
            UseCurrentColor();
            FillCellAt(X, Y);
            break;
        case PressJob::FillCellUnopened: FillCellAt(X, Y); break;
        case PressJob::AnswerTarget:
            c.pen.width = 2;
            CheckExerciseClick(X, Y);
            break;
        case PressJob::FillCellInExercise:
            c.pen.width = 2;
            FillCellAt(X, Y);
            break;
        case PressJob::None: break;
    }
    // Saved after every press, whatever it did.
    SaveToBackingPicture();
}

void FillCellAt(int X, int Y) {
    Canvas& c = Form1->PaintBox1->canvas();
    if (!Form1->CheckBox1->checked() && c.pixel(X, Y) == clGray) return;
    c.brush.color = CurrentColor();
    c.floodFill(X, Y, c.pixel(X, Y));
    Studio.PictureBeyondHistory.colouredOrFilled = true;
}

void TForm1::PaintBox1MouseMove(ShiftState shift, int X, int Y) {
    if (!shift.left || X <= 1 || X >= kLastColumn || Y <= 1 || Y >= kLastRow) return;
    // The drag fill works on the window's own canvas, which reaches the work area's
    // pixels at the same screen point.
    Canvas& w = canvas();
    const int wx = X + kWorkAreaLeft, wy = Y + kWorkAreaTop;
    if (!startsNoDragFill(w.pixel(wx, wy)) && (RadioGroup1->itemIndex() == 1 || RadioGroup4->itemIndex() == 1)) {
        w.brush.color = CurrentColor();
        w.floodFill(wx, wy, w.pixel(wx, wy));
        Studio.PictureBeyondHistory.colouredOrFilled = true;
    }
    SaveToBackingPicture();
}

namespace {
// Fill mode and the pointer follow one "Заливка" group; the other group is set to
// match, which runs its handler once more with nothing left to change.
void switchFillMode(RadioGroup* chosen, RadioGroup* mirror) {
    TForm1& f = *Form1;
    if (chosen->itemIndex() != 0) {
        Screen::setCursor(kFillCursor, loadCursor(QStringLiteral(":/gridstudio/art/New_Cursor.xpm"), 10, 13));
        f.PaintBox1->setCursorNumber(kFillCursor);
        f.PaintBox1->Tag = 1;
        mirror->setItemIndex(1);
    } else {
        f.PaintBox1->setCursorNumber(0);
        f.PaintBox1->Tag = 0;
        mirror->setItemIndex(0);
    }
}
}  // namespace

void TForm1::RadioGroup1Click() { switchFillMode(RadioGroup1, RadioGroup4); }
void TForm1::RadioGroup4Click() { switchFillMode(RadioGroup4, RadioGroup1); }

void TForm1::ColorGrid1Change() { UseCurrentColor(); }

}  // namespace gridstudio
