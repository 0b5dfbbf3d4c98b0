// Undo rebuilds the plane and replays the live history; redo draws one entry more.
// Neither can bring back colours or fills: replayed points are drawn in navy.
#include "gridstudio/Unit1.h"
#include "gridstudio/drawing_history.h"
#include "gridstudio/plane_geometry.h"

namespace gridstudio {

using namespace surface;

void ReplayHistory() {
    for (int i = 0; i < Studio.HistoryCount; ++i)
        DrawPoint(Studio.History[i].X, Studio.History[i].Y, Studio.History[i].Kind != 1);
}

void TForm1::SpeedButton2Click() {
    if (ExerciseActive() == 1 || Studio.HistoryCount < 1) return;
    Canvas& c = PaintBox1->canvas();
    DrawEmptyPlane();
    if (CheckBox2->checked()) DrawScale(clBlack);
    c.pen.color = clNavy;
    c.pen.width = 2;
    --Studio.HistoryCount;
    if (Studio.HistoryCount > 0) ReplayHistory();
    Studio.PictureBeyondHistory = {};  // the picture is the history's alone again
    SaveToBackingPicture();
}

void TForm1::SpeedButton4Click() {
    if (ExerciseActive() == 1 || Studio.HistoryCount >= kHistorySize) return;
    const HistoryEntry e = Studio.History[Studio.HistoryCount];
    if (e.empty()) return;
    Canvas& c = PaintBox1->canvas();
    if (CheckBox2->checked()) {
        DrawScale(clBlack);
        c.moveTo(Studio.PenPosition.x(), Studio.PenPosition.y());
        if (Studio.HistoryCount < 1) c.moveTo(kOriginX, kOriginY);
    }
    c.pen.color = clNavy;
    c.pen.width = 2;
    ++Studio.HistoryCount;
    DrawPoint(e.X, e.Y, e.Kind != 1);
    SaveToBackingPicture();
}

}  // namespace gridstudio
