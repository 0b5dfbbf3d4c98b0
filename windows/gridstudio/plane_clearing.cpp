// The clear of the work area and its controls, and the "Очистка" button of free
// drawing.
#include "gridstudio/Unit1.h"
#include "gridstudio/drawing_history.h"
#include "gridstudio/plane_geometry.h"

namespace gridstudio {

using namespace surface;

void ResetWorkArea() {
    TForm1& f = *Form1;
    Canvas& c = f.PaintBox1->canvas();
    f.CheckBox2->setChecked(false);  // runs CheckBox2Click when the scale was shown
    f.CheckBox2->setEnabled(true);
    c.brush.color = clBtnFace;
    c.fillRect(0, 0, kLastColumn, kLastRow);
    c.pen.width = 1;
    UseCurrentColor();
    c.moveTo(kOriginX, kOriginY);
    f.CheckBox1->setChecked(false);
    f.RadioGroup1->setItemIndex(0);  // runs both fill handlers when fill mode was on
    f.RadioGroup2->setItemIndex(0);
    f.RadioGroup3->setItemIndex(0);
    f.RadioGroup4->setItemIndex(0);
    f.ColorGrid1->setForegroundIndex(4);
    f.ColorGrid1->setBackgroundIndex(4);
}

void ClearPlane() {
    ResetWorkArea();
    DrawGrid();
    SaveToBackingPicture();
    Studio.ResetHistory();
    Form1->PaintBox1->canvas().moveTo(kOriginX, kOriginY);
    Studio.PenPosition = {kOriginX, kOriginY};
}

void TForm1::Button3Click() {
    Label2->setCaption(QString());
    ClearPlane();
}

}  // namespace gridstudio
