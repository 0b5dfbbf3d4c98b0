// Undo rebuilds the plane from the history; redo brings back one undone point.
#include "studio_fixture.h"

#include "gridstudio/drawing_history.h"

namespace gridstudio::testing {
namespace {

using namespace surface;

// Places points through the window's mouse handler, calls the undo and redo handlers, and checks
// both the history and the pixels. An undo lowers HistoryCount but leaves the entries beyond it in
// the table, and a redo raises the count over the entry found there. Undo clears the plane and
// replays the remaining entries, so whatever the history does not hold is lost. Pixel checks
// accept navy anywhere in a 3 by 3 block, which allows for rounding in lines and midpoints.
bool navyNear(const StudioTest* t, const PixelSurface& p, QPoint at) {
    (void)t;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (p.pixel(at.x() + dx, at.y() + dy) == clNavy) return true;
    return false;
}

class UndoRedoTest : public StudioTest {
protected:
    // The base SetUp has to run first, because it creates the window that form points to. The two
    // switches then make each press draw a dot and a line from the previous point.
    void SetUp() override {
        StudioTest::SetUp();
        form->RadioGroup2->setItemIndex(1);
        form->RadioGroup3->setItemIndex(1);
    }
    // Looks only around the midpoint: for A and B that is (150, 110), well away from both dots, so
    // a dot alone cannot pass for a line.
    bool lineThrough(QPoint a, QPoint b) const { return navyNear(this, form->PaintBox1->pixels(), (a + b) / 2); }
};

const QPoint A(100, 100), B(200, 120), C(300, 100), D(150, 300);

TEST_F(UndoRedoTest, UndoTwiceThenDrawThenRedoRestoresTheUndoneEntry) {
    for (QPoint p : {A, B, C}) press(p.x(), p.y());
    form->SpeedButton2Click();
    form->SpeedButton2Click();
    EXPECT_EQ(Studio.HistoryCount, 1);
    EXPECT_EQ(Studio.History[1].X, B.x());
    EXPECT_EQ(Studio.History[2].X, C.x());
    EXPECT_FALSE(navyNear(this, form->PaintBox1->pixels(), C));
    // The count is 1 here, so D overwrites B at index 1 while C stays at index 2. The redo
    // therefore brings back C, joined to D.
    press(D.x(), D.y());
    EXPECT_EQ(Studio.History[1].X, D.x());
    form->SpeedButton4Click();
    EXPECT_EQ(Studio.HistoryCount, 3);
    EXPECT_TRUE(navyNear(this, form->PaintBox1->pixels(), C));
    EXPECT_TRUE(lineThrough(D, C));
    EXPECT_EQ(Studio.PenPosition, C);
    EXPECT_EQ(kept(C.x(), C.y()), clNavy);
}

TEST_F(UndoRedoTest, UndoReplaysInNavyAndLosesFills) {
    form->ColorGrid1->setForegroundIndex(9);
    press(A.x(), A.y());
    press(B.x(), B.y());
    form->RadioGroup1->setItemIndex(1);
    press(30, 30);
    ASSERT_EQ(pixel(30, 30), clRed);
    press(C.x(), C.y());        // fill mode: no point placed
    form->SpeedButton2Click();  // takes B back
    EXPECT_EQ(Studio.HistoryCount, 1);
    // Fills are not entries in the history, so the replay cannot bring this one back.
    EXPECT_EQ(pixel(30, 30), clBtnFace);
    EXPECT_EQ(pixel(A.x() - 1, A.y() - 1), clNavy);
    // The replay starts with the pen at the origin, pixel (252, 240), so the first point is again
    // joined to it.
    EXPECT_TRUE(lineThrough(QPoint(252, 240), A));
    EXPECT_FALSE(navyNear(this, form->PaintBox1->pixels(), B));
    EXPECT_EQ(form->PaintBox1->canvas().penPos(), A);
}

TEST_F(UndoRedoTest, UndoOfTheOnlyEntryLeavesACleanPlane) {
    form->CheckBox2->setChecked(true);
    press(A.x(), A.y());
    form->SpeedButton2Click();
    EXPECT_EQ(Studio.HistoryCount, 0);
    EXPECT_FALSE(navyNear(this, form->PaintBox1->pixels(), A));
    EXPECT_EQ(form->PaintBox1->canvas().penPos(), QPoint(252, 240));
    // With nothing left to replay, the canvas pen rests at the origin while Studio.PenPosition
    // still holds A. The repaint below moves the canvas pen back to that stored position.
    EXPECT_EQ(Studio.PenPosition, A);
    // The scale is drawn again over the cleared plane.
    bool scale = false;
    for (int x = 27; x < 40; ++x) scale |= pixel(x, 246) == clBlack;
    EXPECT_TRUE(scale);
    form->PaintBox1->requestPaint();
    EXPECT_EQ(form->PaintBox1->canvas().penPos(), A);
}

TEST_F(UndoRedoTest, UndoClearsExactlyAsAClearAndTheGridDo) {
    // Pixels that clearing and the grid never reach keep what they showed.
    Canvas& c = form->PaintBox1->canvas();
    // The corner pixel is reached by neither the clear nor the grid, so its red must survive. The
    // pixel at row 10 lies on the grid line of column 504 and is drawn over.
    c.setPixel(504, 480, clRed);
    c.setPixel(504, 10, clRed);
    press(A.x(), A.y());
    const PixelSurface before = form->PaintBox1->pixels();  // shares until the undo draws

    form->SpeedButton2Click();
    const PixelSurface undone = form->PaintBox1->pixels();
    // Taken now because the manual clear and DrawGrid below set the same canvas's brush and font.
    const TColor brush = c.brush.color, font = c.font.color;

    // Both ways of clearing must start from the same pixels for the comparison to mean anything.
    form->PaintBox1->pixels().assign(before);
    c.brush.color = clBtnFace;
    c.fillRect(0, 0, 504, 480);
    DrawGrid();
    EXPECT_EQ(undone.image(), form->PaintBox1->pixels().image());
    EXPECT_EQ(undone.pixel(504, 480), clRed);
    EXPECT_EQ(brush, c.brush.color);
    EXPECT_EQ(font, c.font.color);
}

TEST_F(UndoRedoTest, NothingToUndoOrRedo) {
    form->PaintBox1->canvas().brush.color = clRed;
    // This square is never saved to the backing picture, so any redraw would wipe it out; its
    // survival shows that neither handler drew.
    form->PaintBox1->canvas().fillRect(60, 60, 62, 62);
    form->SpeedButton2Click();
    form->SpeedButton4Click();
    EXPECT_EQ(Studio.HistoryCount, 0);
    EXPECT_EQ(pixel(60, 60), clRed);  // no redraw
    press(A.x(), A.y());
    form->Button3Click();
    form->SpeedButton4Click();  // a clear empties every entry
    EXPECT_EQ(Studio.HistoryCount, 0);
}

TEST_F(UndoRedoTest, UndoThenRedoRestoresThePointAndItsLine) {
    press(A.x(), A.y());
    press(B.x(), B.y());
    form->SpeedButton2Click();
    form->SpeedButton4Click();
    EXPECT_EQ(Studio.HistoryCount, 2);
    EXPECT_TRUE(lineThrough(A, B));
    EXPECT_TRUE(navyNear(this, form->PaintBox1->pixels(), B));
}

TEST_F(UndoRedoTest, RedoWithAFullTableDoesNothing) {
    for (int i = 0; i < 100; ++i) press(10 + i * 4, 300);
    const int before = Studio.HistoryCount;
    // No press was undone, so no entry waits behind the count.
    form->SpeedButton4Click();
    EXPECT_EQ(Studio.HistoryCount, before);
}

TEST_F(UndoRedoTest, NothingHappensWhileAnExerciseIsOpen) {
    press(A.x(), A.y());
    press(B.x(), B.y());
    form->OpenDialog1.Tag = 1;
    form->SpeedButton2Click();
    EXPECT_EQ(Studio.HistoryCount, 2);
    // One undo is let through so that an entry is waiting. The redo below is then refused because
    // of the tag and not for want of an entry.
    form->OpenDialog1.Tag = 0;
    form->SpeedButton2Click();
    form->OpenDialog1.Tag = 1;
    form->SpeedButton4Click();
    EXPECT_EQ(Studio.HistoryCount, 1);
    form->OpenDialog1.Tag = 0;
}

}  // namespace
}  // namespace gridstudio::testing
