// The plane as it is drawn on the work area, the scale, the backing picture that a
// repaint brings back, and the clear.
#include "studio_fixture.h"

#include "gridstudio/drawing_history.h"
#include "surface/color.h"

namespace gridstudio::testing {
namespace {

using namespace surface;

TEST_F(StudioTest, BareGridAtStart) {
    // Gray lines at every 12th column and row, away from the axes and labels.
    for (int i = 0; i <= 42; ++i) {
        if (i != 21) {
            EXPECT_EQ(pixel(12 * i, 100), clGray) << "column " << 12 * i;
        }
    }
    for (int i = 0; i <= 40; ++i) {
        if (i != 20) {
            EXPECT_EQ(pixel(100, 12 * i), clGray) << "row " << 12 * i;
        }
    }
    EXPECT_EQ(pixel(6, 6), clBtnFace);  // inside a cell
    EXPECT_EQ(pixel(100, 13), clBtnFace);
    // The axes are two pixels wide, black; the vertical one starts below the edge.
    for (int y : {0, 100, 239, 480}) EXPECT_EQ(pixel(252, y), clBlack) << y;
    for (int x : {0, 100, 503}) EXPECT_EQ(pixel(x, 240), clBlack) << x;
    EXPECT_EQ(pixel(251, 100), clBlack);
    EXPECT_EQ(pixel(100, 239), clBlack);
    // Arrow heads reach back 7 pixels from the tips.
    EXPECT_EQ(pixel(250, 6), clBlack);
    EXPECT_EQ(pixel(497, 237), clBlack);
    // Ticks: 7 pixels across each axis.
    EXPECT_EQ(pixel(12, 237), clBlack);
    EXPECT_EQ(pixel(12, 242), clBlack);
    EXPECT_EQ(pixel(249, 12), clBlack);
    EXPECT_EQ(pixel(254, 12), clBlack);
    // "Y" and "X" stand in black on button-face boxes.
    bool ySeen = false, xSeen = false;
    for (int y = 3; y < 16; ++y)
        for (int x = 240; x < 250; ++x) ySeen |= pixel(x, y) == clBlack && x != 251;
    for (int y = 244; y < 257; ++y)
        for (int x = 492; x < 501; ++x) xSeen |= pixel(x, y) == clBlack;
    EXPECT_TRUE(ySeen);
    EXPECT_TRUE(xSeen);
    // No scale yet: the label boxes of -18 and 18 are plain grid.
    EXPECT_EQ(pixel(30, 245), clBtnFace);
    EXPECT_TRUE(Studio.BackingPicture.empty());
}

// The black pixels of a label box written by the scale.
int blackIn(const StudioTest* t, const PixelSurface& p, QRect box) {
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) n += p.pixel(x, y) == clBlack;
    (void)t;
    return n;
}

TEST_F(StudioTest, ScaleLabelsStandAtTheirCornersAndCanBeErased) {
    PixelSurface before;
    before.assign(form->PaintBox1->pixels());
    form->CheckBox2->setChecked(true);
    EXPECT_FALSE(form->CheckBox2->isEnabled());
    EXPECT_FALSE(Studio.BackingPicture.empty());  // drawing the scale saves
    const PixelSurface& p = form->PaintBox1->pixels();
    const Canvas& c = form->PaintBox1->canvas();
    const int h = c.textHeight(QStringLiteral("0"));
    // A label's box starts at its corner: the column before it and the row above it
    // are untouched grid or background, the box itself holds black glyph pixels.
    struct Label {
        int n, x, y;
    };
    const Label labels[] = {{-20, 3, 241},  {-18, 27, 241},  {0, 243, 241},  {2, 273, 241}, {10, 366, 241},
                            {18, 462, 241}, {-18, 233, 450}, {-8, 236, 330}, {2, 239, 210}, {18, 236, 18}};
    for (const Label& l : labels) {
        const int w = c.textWidth(QString::number(l.n));
        EXPECT_GT(blackIn(this, p, QRect(l.x, l.y, w, h)), 0) << l.n << " at " << l.x << "," << l.y;
    }
    // 20 is written on neither axis, -20 not on the vertical one: where their boxes
    // would stand (short of the "X" and "Y" letters), nothing changed.
    const QRect never[] = {QRect(486, 241, 6, h), QRect(236, 0, 4, 3), QRect(233, 474, 12, 7)};
    for (const QRect& r : never)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) EXPECT_EQ(p.pixel(x, y), before.pixel(x, y)) << x << "," << y;
    // Erasing writes the labels again in button face, which blanks the grid under
    // them; the handler then draws the grid again.
    form->CheckBox2Click();  // still ticked: draws again
    form->CheckBox2->setEnabled(true);
    form->CheckBox2->setChecked(false);
    EXPECT_EQ(blackIn(this, p, QRect(27, 244, 12, h - 3)), 0);
    EXPECT_EQ(pixel(36, 247), clGray);
    EXPECT_EQ(pixel(252, 245), clBlack);
}

TEST_F(StudioTest, RepaintBringsBackTheLastSavedPicture) {
    form->RadioGroup3->setItemIndex(1);
    press(100, 100);
    EXPECT_EQ(pixel(100, 100), clNavy);
    // Drawn but not saved: a repaint takes it away again.
    form->PaintBox1->canvas().brush.color = clRed;
    form->PaintBox1->canvas().fillRect(300, 300, 305, 305);
    form->PaintBox1->requestPaint();
    EXPECT_EQ(pixel(100, 100), clNavy);
    EXPECT_EQ(pixel(302, 302), pixel(302 - 12, 302));
    EXPECT_NE(pixel(302, 302), clRed);
    EXPECT_EQ(form->PaintBox1->canvas().penPos(), QPoint(100, 100));
}

TEST_F(StudioTest, ClearRestoresEveryControlAndState) {
    form->CheckBox2->setChecked(true);
    form->CheckBox1->setChecked(true);
    form->RadioGroup2->setItemIndex(1);
    form->RadioGroup3->setItemIndex(1);
    form->ColorGrid1->setForegroundIndex(9);
    form->ColorGrid1->setBackgroundIndex(2);
    press(100, 100);
    press(150, 130);
    form->RadioGroup1->setItemIndex(1);
    form->Label2->setCaption(QStringLiteral("Рыбка"));
    ASSERT_EQ(Studio.HistoryCount, 2);

    form->Button3->click();

    EXPECT_EQ(form->Label2->caption(), QString());
    EXPECT_FALSE(form->CheckBox2->checked());
    EXPECT_TRUE(form->CheckBox2->isEnabled());
    EXPECT_FALSE(form->CheckBox1->checked());
    for (auto* g : {form->RadioGroup1, form->RadioGroup2, form->RadioGroup3, form->RadioGroup4})
        EXPECT_EQ(g->itemIndex(), 0);
    EXPECT_EQ(FillMode(), 0);
    EXPECT_EQ(form->PaintBox1->cursorNumber(), 0);
    EXPECT_EQ(form->ColorGrid1->foregroundIndex(), 4);
    EXPECT_EQ(form->ColorGrid1->backgroundIndex(), 4);
    EXPECT_EQ(CurrentColor(), clNavy);
    EXPECT_EQ(Studio.HistoryCount, 0);
    EXPECT_TRUE(Studio.History[0].empty());
    EXPECT_EQ(Studio.PenPosition, QPoint(252, 240));
    EXPECT_EQ(form->PaintBox1->canvas().penPos(), QPoint(252, 240));
    // The plane is bare again, without scale, and kept so.
    EXPECT_EQ(pixel(100, 100), clBtnFace);
    EXPECT_EQ(pixel(150, 130), clBtnFace);
    EXPECT_EQ(pixel(30, 245), clBtnFace);
    EXPECT_EQ(kept(150, 130), clBtnFace);
    EXPECT_EQ(kept(252, 100), clBlack);
    // The next joined line starts at the origin.
    form->RadioGroup2->setItemIndex(1);
    form->RadioGroup3->setItemIndex(1);
    press(300, 240 - 3);
    EXPECT_EQ(pixel(280, 238), clNavy);
}

}  // namespace
}  // namespace gridstudio::testing
