// Placing points and filling cells on the work area, and the controls that steer it.
#include "studio_fixture.h"

#include "gridstudio/drawing_history.h"
#include "surface/application.h"

namespace gridstudio::testing {
namespace {

using namespace surface;

// The four ways of placing a point, each from the origin with a fresh history.
TEST_F(StudioTest, FourWaysOfPlacingAPoint) {
    struct Case {
        int lines, exact;
        QPoint click, placed;
        int kind;
        bool lineFromOrigin;
    };
    const Case cases[] = {
        {0, 0, {303, 190}, {300, 192}, 1, false},
        {0, 1, {303, 190}, {303, 190}, 1, false},
        {1, 0, {303, 190}, {300, 192}, 0, true},
        {1, 1, {303, 190}, {303, 190}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines * 2 + c.exact);
        form->Button3Click();
        form->RadioGroup2->setItemIndex(c.lines);
        form->RadioGroup3->setItemIndex(c.exact);
        press(c.click.x(), c.click.y());
        EXPECT_EQ(Studio.HistoryCount, 1);
        EXPECT_EQ(Studio.History[0].X, c.placed.x());
        EXPECT_EQ(Studio.History[0].Y, c.placed.y());
        EXPECT_EQ(Studio.History[0].Kind, c.kind);
        EXPECT_EQ(Studio.PenPosition, c.placed);
        EXPECT_EQ(form->PaintBox1->canvas().penPos(), c.placed);
        // The dot: a 4 x 4 box around the point, navy.
        EXPECT_EQ(pixel(c.placed.x() - 1, c.placed.y() - 1), clNavy);
        EXPECT_EQ(pixel(c.placed.x(), c.placed.y()), clNavy);
        EXPECT_NE(pixel(c.placed.x() + 2, c.placed.y()), clNavy);
        // A joined point has a line from the origin, halfway there.
        const QPoint mid = (QPoint(252, 240) + c.placed) / 2;
        bool line = false;
        for (int dy = -1; dy <= 1; ++dy) line |= pixel(mid.x(), mid.y() + dy) == clNavy;
        EXPECT_EQ(line, c.lineFromOrigin);
        EXPECT_EQ(kept(c.placed.x(), c.placed.y()), clNavy);
    }
}

TEST_F(StudioTest, CoarseClickBetweenLinesChangesNothingAndNextPointStillJoins) {
    form->RadioGroup2->setItemIndex(1);
    press(300, 192);
    press(306, 192);  // 6 pixels off every vertical line
    EXPECT_EQ(Studio.HistoryCount, 1);
    EXPECT_EQ(Studio.PenPosition, QPoint(300, 192));
    press(336, 193);
    EXPECT_EQ(Studio.HistoryCount, 2);
    EXPECT_EQ(pixel(318, 192), clNavy);  // joined to the last placed point
}

TEST_F(StudioTest, EveryMouseButtonPlacesAPoint) {
    for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) press(300, 192, b);
    EXPECT_EQ(Studio.HistoryCount, 3);
}

TEST_F(StudioTest, HistoryRecordsKindsAndStopsAtOneHundred) {
    form->RadioGroup3->setItemIndex(1);
    press(100, 100);
    form->RadioGroup2->setItemIndex(1);
    press(110, 100);
    press(120, 100);
    EXPECT_EQ(Studio.History[0].Kind, 1);
    EXPECT_EQ(Studio.History[1].Kind, 0);
    EXPECT_EQ(Studio.History[2].Kind, 0);
    for (int i = 3; i < 100; ++i) press(10 + i * 4, 300);
    ASSERT_EQ(Studio.HistoryCount, 100);
    press(50, 400);  // drawn and kept, but not recorded
    EXPECT_EQ(Studio.HistoryCount, 100);
    EXPECT_EQ(pixel(50, 400), clNavy);
    EXPECT_EQ(kept(50, 400), clNavy);
    EXPECT_EQ(Studio.History[99].X, 10 + 99 * 4);
}

TEST_F(StudioTest, ColourGridChoosesTheColourOfTheNextPoint) {
    form->RadioGroup3->setItemIndex(1);
    press(100, 100);
    form->ColorGrid1->setForegroundIndex(9);
    press(200, 100);
    EXPECT_EQ(pixel(100, 100), clNavy);
    EXPECT_EQ(pixel(200, 100), clRed);
}

TEST_F(StudioTest, FillClickFillsExactlyTheCellOrTheConnectedLines) {
    form->RadioGroup1->setItemIndex(1);
    form->ColorGrid1->setForegroundIndex(10);
    press(30, 30);  // cell between columns 24 and 36, rows 24 and 36
    EXPECT_EQ(pixel(25, 25), clLime);
    EXPECT_EQ(pixel(35, 35), clLime);
    EXPECT_EQ(pixel(24, 30), clGray);
    EXPECT_EQ(pixel(37, 30), clBtnFace);
    EXPECT_EQ(kept(30, 30), clLime);
    // On a gray line nothing happens unless grid fill is ticked.
    press(60, 6);
    EXPECT_EQ(pixel(60, 6), clGray);
    form->CheckBox1->setChecked(true);
    press(60, 6);
    EXPECT_EQ(pixel(60, 6), clLime);
    EXPECT_EQ(pixel(120, 200), clLime);  // the connected grid lines of the quadrant
    EXPECT_EQ(pixel(480, 470), clGray);  // the axes part the quadrants
    EXPECT_EQ(pixel(30, 30), clLime);
    // On the black axis a click recolours the connected black pixels.
    form->ColorGrid1->setForegroundIndex(12);
    press(100, 240);
    EXPECT_EQ(pixel(400, 240), clBlue);
    EXPECT_EQ(pixel(252, 50), clBlue);
    EXPECT_EQ(pixel(250, 6), clBlue);  // the arrow head
}

TEST_F(StudioTest, DragFillsCellsPassedOverButNeverStartsOnGrayBlackOrNavy) {
    form->RadioGroup1->setItemIndex(1);
    form->ColorGrid1->setForegroundIndex(9);
    drag(30, 30);
    drag(42, 30);
    EXPECT_EQ(pixel(30, 30), clRed);
    EXPECT_EQ(pixel(42, 30), clRed);
    EXPECT_EQ(kept(42, 30), clRed);
    form->CheckBox1->setChecked(true);
    drag(48, 100);  // on a gray line: no fill, even with grid fill ticked
    EXPECT_EQ(pixel(48, 100), clGray);
    drag(100, 240);  // on the axis
    EXPECT_EQ(pixel(100, 240), clBlack);
    // Edges of the work area are left alone.
    drag(1, 30);
    drag(30, 480);
    EXPECT_EQ(pixel(6, 30), clBtnFace);
}

TEST_F(StudioTest, DragWithFillOffFillsNothingButSaves) {
    form->PaintBox1->canvas().brush.color = clRed;
    form->PaintBox1->canvas().fillRect(60, 60, 62, 62);
    drag(30, 30);
    EXPECT_EQ(pixel(30, 30), clBtnFace);
    EXPECT_EQ(kept(60, 60), clRed);
    surface::ShiftState released;
    form->PaintBox1->canvas().fillRect(70, 70, 72, 72);
    form->PaintBox1MouseMove(released, 30, 30);
    EXPECT_EQ(kept(70, 70), clBtnFace);
}

TEST_F(StudioTest, FillGroupsMirrorEachOtherAndSwitchThePointer) {
    for (RadioGroup* chosen : {form->RadioGroup1, form->RadioGroup4}) {
        RadioGroup* mirror = chosen == form->RadioGroup1 ? form->RadioGroup4 : form->RadioGroup1;
        chosen->setItemIndex(1);
        EXPECT_EQ(mirror->itemIndex(), 1);
        EXPECT_EQ(FillMode(), 1);
        EXPECT_EQ(form->PaintBox1->cursorNumber(), 7);
        EXPECT_EQ(form->PaintBox1->cursor().hotSpot(), QPoint(10, 13));
        EXPECT_EQ(form->PaintBox1->cursor().pixmap().size(), QSize(32, 32));
        chosen->setItemIndex(0);
        EXPECT_EQ(mirror->itemIndex(), 0);
        EXPECT_EQ(FillMode(), 0);
        EXPECT_EQ(form->PaintBox1->cursor().shape(), Qt::ArrowCursor);
    }
}

TEST_F(StudioTest, ClicksThatDoNothingStillSave) {
    QTabBar* tabs = form->TabbedNotebook1->tabBar();
    tabs->setCurrentIndex(2);
    form->PaintBox1->canvas().brush.color = clRed;
    form->PaintBox1->canvas().fillRect(60, 60, 62, 62);
    press(300, 192);
    EXPECT_EQ(Studio.HistoryCount, 0);
    EXPECT_EQ(kept(60, 60), clRed);
    tabs->setCurrentIndex(1);  // page two, fill off, no exercise
    const TColor before = pixel(300, 192);
    press(300, 192);
    EXPECT_EQ(Studio.HistoryCount, 0);
    EXPECT_EQ(pixel(300, 192), before);
    form->RadioGroup4->setItemIndex(1);
    press(30, 30);
    EXPECT_EQ(pixel(30, 30), clNavy);  // page two fills with fill mode on
}

}  // namespace
}  // namespace gridstudio::testing
