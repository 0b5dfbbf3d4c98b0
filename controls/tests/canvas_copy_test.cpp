// Rectangle copies (1:1, clipped at both surfaces) and the window canvas that
// reaches a paint box's pixels through an origin offset.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "surface/bitmap.h"
#include "surface/form.h"
#include "surface/paint_box.h"
#include "tests/support/pixel_probe.h"

namespace surface {
namespace {

// Checks rectangle copies between bitmaps and drawing through a form canvas that is attached to a
// paint box. The table-driven copy test works out what each destination pixel must hold and
// compares the whole surface, so a missing pixel and a stray one both fail. The window tests share
// a fixture that sizes and shows the form and then attaches its canvas to the box. They write
// through one canvas and read through the other, or compare the pixels with a grab of the widget.
constexpr TColor kUntouched = clWhite;

// Every source pixel has its own colour, so a misplaced copy shows.
TColor patternAt(int x, int y) { return 0x100000u | TColor(x) << 8 | TColor(y); }

// Both rectangles are x, y, width, height. In each row they have the same size, because the
// expected colours are worked out with a single shift and no scaling.
struct CopyCase {
    const char* name;
    QRect dest, source;
};

// The source is 20 x 16 and the destination 30 x 30. In the row clipped on different sides,
// destination columns 0 to 5 map to source columns 18 to 23 and rows 27 to 29 to source rows -1 to
// 1, so only the 2 x 2 pixels from (0, 28) to (1, 29) are copied.
const CopyCase kCopyCases[] = {
    {"inside both surfaces", {5, 6, 8, 7}, {3, 2, 8, 7}},
    {"source reaching past its left and top", {5, 6, 8, 7}, {-3, -2, 8, 7}},
    {"source reaching past its right and bottom", {5, 6, 8, 7}, {15, 12, 8, 7}},
    {"destination reaching past its left and top", {-4, -3, 8, 7}, {3, 2, 8, 7}},
    {"destination reaching past its right and bottom", {26, 25, 8, 7}, {3, 2, 8, 7}},
    {"both clipped on different sides", {-2, 27, 8, 7}, {16, -1, 8, 7}},
    {"whole source", {0, 0, 20, 16}, {0, 0, 20, 16}},
};

TEST(CopyRectTest, CopiesPixelsOneToOneAndClipsAtBothSurfaces) {
    Bitmap source(20, 16);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x) source.pixels().setPixel(x, y, patternAt(x, y));

    for (const CopyCase& c : kCopyCases) {
        SCOPED_TRACE(c.name);
        Bitmap dest(30, 30, kUntouched);
        dest.canvas().copyRect(c.dest, source.canvas(), c.source);
        // Leads from a destination pixel back to its source: with corners (5, 6) and (3, 2) the
        // shift is (-2, -4), so destination (5, 6) must show source (3, 2).
        const QPoint shift = c.source.topLeft() - c.dest.topLeft();
        for (int y = 0; y < dest.height(); ++y)
            for (int x = 0; x < dest.width(); ++x) {
                const QPoint from = QPoint(x, y) + shift;
                // Clipping must not move the remaining pixels: one without a source pixel keeps
                // the old colour, and its neighbours stay where the unclipped copy would put them.
                const bool copied = c.dest.contains(x, y) && source.pixels().contains(from.x(), from.y());
                ASSERT_EQ(dest.pixels().pixel(x, y), copied ? patternAt(from.x(), from.y()) : kUntouched)
                    << x << ", " << y;
            }
    }
}

TEST(CopyRectTest, WholeSurfaceCopyStaysIndependentOfItsSource) {
    Bitmap source(20, 16, clBlue), dest(20, 16, clWhite);
    dest.canvas().copyRect(dest.pixels().bounds(), source.canvas(), source.pixels().bounds());
    EXPECT_EQ(probe::pixelsOf(dest.pixels(), clBlue).size(), 20u * 16u);

    // Each surface now gets a mark of its own. If the copy shared its pixels with the source, a
    // mark would turn up on both.
    source.canvas().setPixel(1, 1, clRed);
    dest.canvas().setPixel(2, 2, clGreen);
    EXPECT_EQ(probe::pixelsOf(source.pixels(), clRed), (probe::PointSet{{1, 1}}));
    EXPECT_EQ(probe::pixelsOf(source.pixels(), clGreen), probe::PointSet{});
    EXPECT_EQ(probe::pixelsOf(dest.pixels(), clGreen), (probe::PointSet{{2, 2}}));
    EXPECT_EQ(probe::pixelsOf(dest.pixels(), clRed), probe::PointSet{});
}

// A form with a paint box that is not at the client's corner.
class WindowCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.setClientSize(200, 150);
        box.setGeometry(kBoxAt.x(), kBoxAt.y(), 100, 80);
        form.show();
        form.attachCanvasTo(box);
    }

    // The two offsets differ and neither is zero, so a swapped or forgotten one hits the wrong
    // pixel.
    static constexpr QPoint kBoxAt{30, 40};
    Form form{QStringLiteral("Form1")};
    // Declared after form and so destroyed before it. A form that went first would delete its
    // child widgets, and this one is a member, not a heap object.
    PaintBox box{form.client(), QStringLiteral("PaintBox1")};
};

TEST_F(WindowCanvasTest, PaintBoxKeepsThePixelsTheWindowShows) {
    ASSERT_EQ(box.pixels().width(), 100);
    box.canvas().brush.color = clRed;
    box.canvas().fillRect(10, 10, 20, 20);
    const QImage shown = box.grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(15, 15)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shown.pixel(5, 5)), QColor::fromRgb(toQRgb(box.color())));
}

TEST_F(WindowCanvasTest, WindowCanvasDrawsOnThePaintBoxAtItsPlace) {
    Canvas& window = form.canvas();
    window.setPixel(kBoxAt.x() + 5, kBoxAt.y() + 6, clRed);
    EXPECT_EQ(box.canvas().pixel(5, 6), clRed);
    EXPECT_EQ(window.pixel(kBoxAt.x() + 5, kBoxAt.y() + 6), clRed);

    window.pen = {clNavy, 1};
    window.moveTo(kBoxAt.x(), kBoxAt.y() + 1);
    window.lineTo(kBoxAt.x() + 4, kBoxAt.y() + 1);
    EXPECT_EQ(window.penPos(), QPoint(kBoxAt.x() + 4, kBoxAt.y() + 1));
    // The end point is not drawn although the pen moves there: the line from x = 0 to x = 4
    // colours 0 to 3.
    EXPECT_EQ(probe::pixelsOf(box.pixels(), clNavy), (probe::PointSet{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));

    // What lies outside the paint box is not on its pixels.
    box.canvas().brush.color = clWhite;
    // Gives the flood fill further down a white area to start in.
    box.canvas().fillRect(0, 0, 100, 80);
    window.brush.color = clGreen;
    // Right and bottom are exclusive: the fill ends at window column 31 and row 40, which are
    // column 1 and row 0 of the box.
    window.fillRect(0, 0, kBoxAt.x() + 2, kBoxAt.y() + 1);
    EXPECT_EQ(probe::pixelsOf(box.pixels(), clGreen), (probe::PointSet{{0, 0}, {1, 0}}));

    window.brush.color = clYellow;
    window.floodFill(kBoxAt.x() + 50, kBoxAt.y() + 50, clWhite);
    EXPECT_EQ(box.canvas().pixel(50, 50), clYellow);
}

TEST_F(WindowCanvasTest, CopyFromThePaintBoxYieldsWhatIsShownThere) {
    box.canvas().pen = {clBlue, 1};
    box.canvas().moveTo(0, 0);
    box.canvas().lineTo(100, 80);
    Bitmap fromBox(100, 80, clBlack), fromWindow(100, 80, clBlack);
    fromBox.canvas().copyRect({0, 0, 100, 80}, box.canvas(), {0, 0, 100, 80});
    // The same area as in the line above, but given in window coordinates, so it starts at the
    // box's corner.
    fromWindow.canvas().copyRect({0, 0, 100, 80}, form.canvas(), {kBoxAt, QSize(100, 80)});
    // QImage treats images of different formats as unequal, so the grab is converted before it is
    // compared.
    const QImage shown = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(fromBox.toImage(), shown);
    EXPECT_EQ(fromWindow.toImage(), shown);
}

}  // namespace
}  // namespace surface
