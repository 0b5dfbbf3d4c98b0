// Ellipse, rectangle and fill rectangle keep the box rule (right and bottom edges
// excluded); outlines take the pen, insides the brush; pixel reads are exact.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "surface/canvas.h"
#include "tests/support/pixel_probe.h"

namespace surface {
namespace {

using probe::PointSet;

// Draws shapes into known boxes and judges them by the colours left on the surface.
// BoxRuleTest::draw repaints the background and then calls the shape of a table entry through its
// member pointer; the tests read back the extent, the outline and the inside. Background, pen and
// brush must be three different colours, since colour alone tells these parts apart. A second
// table draws one pixel in several ways to check that reads return the colour last put there.
constexpr TColor kBackground = clWhite;
constexpr TColor kPen = clNavy;
constexpr TColor kBrush = clYellow;

using BoxDrawing = void (Canvas::*)(int, int, int, int);

struct BoxCase {
    const char* shape;
    BoxDrawing draw;
    int x1, y1, x2, y2;  // as passed; the box is [min, max) on both axes
    int penWidth;
};

// Swapped corners must give the same box as ordered ones. The smallest box is 4 by 3 pixels, where
// a pen of 1 still leaves the rectangle a 2 by 1 inside; a smaller one would have no brush pixels
// to test.
const BoxCase kBoxCases[] = {
    {"ellipse", &Canvas::ellipse, 10, 10, 31, 25, 1},     {"ellipse", &Canvas::ellipse, 31, 25, 10, 10, 1},
    {"ellipse", &Canvas::ellipse, 10, 10, 30, 30, 3},     {"ellipse", &Canvas::ellipse, 10, 10, 14, 13, 1},
    {"rectangle", &Canvas::rectangle, 10, 10, 31, 25, 1}, {"rectangle", &Canvas::rectangle, 31, 25, 10, 10, 1},
    {"rectangle", &Canvas::rectangle, 10, 10, 30, 30, 3}, {"rectangle", &Canvas::rectangle, 10, 10, 14, 13, 1},
};

std::string describe(const BoxCase& c) {
    return std::string(c.shape) + "(" + std::to_string(c.x1) + ", " + std::to_string(c.y1) + ", " +
           std::to_string(c.x2) + ", " + std::to_string(c.y2) + ") pen " + std::to_string(c.penWidth);
}

class BoxRuleTest : public ::testing::Test {
protected:
    PixelSurface pixels{48, 40, kBackground};
    Canvas canvas{&pixels};

    void draw(const BoxCase& c) {
        pixels.resize(48, 40, kBackground);
        canvas.pen = {kPen, c.penWidth};
        canvas.brush.color = kBrush;
        (canvas.*c.draw)(c.x1, c.y1, c.x2, c.y2);
    }
};

TEST_F(BoxRuleTest, ShapeFillsItsBoxUpToButExcludingTheRightAndBottomEdges) {
    for (const BoxCase& c : kBoxCases) {
        SCOPED_TRACE(describe(c));
        draw(c);
        // QRect takes its second point as the last pixel inside, hence the - 1: x from 10 to 31
        // covers columns 10 to 30.
        const QRect box(QPoint(std::min(c.x1, c.x2), std::min(c.y1, c.y2)),
                        QPoint(std::max(c.x1, c.x2) - 1, std::max(c.y1, c.y2) - 1));
        EXPECT_EQ(probe::extentOf(probe::pixelsNotOf(pixels, kBackground)), box);
    }
}

TEST_F(BoxRuleTest, OutlineTakesThePenAndEnclosesTheBrush) {
    for (const BoxCase& c : kBoxCases) {
        SCOPED_TRACE(describe(c));
        draw(c);
        const PointSet inside = probe::pixelsOf(pixels, kBrush);
        // Without this the loop over the inside would pass on an empty set, having compared
        // nothing.
        EXPECT_FALSE(inside.empty());
        EXPECT_FALSE(probe::pixelsOf(pixels, kPen).empty());
        // The outline is closed: no brush pixel touches the background.
        for (const QPoint& p : inside)
            for (QPoint n : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                EXPECT_NE(pixels.pixel(p.x() + n.x(), p.y() + n.y()), kBackground) << testing::PrintToString(p);
        // The outline is as thick as the pen across the middle of each side.
        const QRect box = probe::extentOf(probe::pixelsNotOf(pixels, kBackground));
        // An ellipse touches its box in the middle of each side, so the counts inward from the
        // left and top edges start on the outline for both shapes. Columns 10 to 30 and rows 10 to
        // 24 give (20, 17).
        const QPoint centre((box.left() + box.right()) / 2, (box.top() + box.bottom()) / 2);
        int left = 0, top = 0;
        while (pixels.pixel(box.left() + left, centre.y()) == kPen) ++left;
        while (pixels.pixel(centre.x(), box.top() + top) == kPen) ++top;
        EXPECT_EQ(left, c.penWidth);
        EXPECT_EQ(top, c.penWidth);
        EXPECT_EQ(pixels.pixel(centre.x(), centre.y()), kBrush);
    }
}

TEST_F(BoxRuleTest, RectangleIsAPenFrameAroundABrushInside) {
    canvas.pen = {kPen, 2};
    canvas.brush.color = kBrush;
    canvas.rectangle(4, 5, 12, 11);
    // The pen lies wholly within the box. Width 2 takes columns 4, 5, 10 and 11 and rows 5, 6, 9
    // and 10, which leaves the brush columns 6 to 9 and rows 7 and 8.
    PointSet frame, inside;
    for (int y = 5; y < 11; ++y)
        for (int x = 4; x < 12; ++x) (x < 6 || x >= 10 || y < 7 || y >= 9 ? frame : inside).insert({x, y});
    EXPECT_EQ(probe::pixelsOf(pixels, kPen), frame);
    EXPECT_EQ(probe::pixelsOf(pixels, kBrush), inside);
}

TEST_F(BoxRuleTest, EllipseIsSymmetricInItsBox) {
    // The loop bounds and mirror sums below are those of the first table entry, so it must stay
    // first.
    draw(kBoxCases[0]);  // box [10, 31) x [10, 25)
    for (int y = 10; y < 25; ++y)
        for (int x = 10; x < 31; ++x) {
            const TColor here = pixels.pixel(x, y);
            // First and last column add up to 40, so column 10 is compared with 30 and column 20
            // with itself; rows add up to 34 in the same way.
            EXPECT_EQ(pixels.pixel(10 + 30 - x, y), here) << x << ", " << y;
            EXPECT_EQ(pixels.pixel(x, 10 + 24 - y), here) << x << ", " << y;
        }
}

TEST(FillRectTest, PaintsTheBoxWithTheBrushOnlyExcludingRightAndBottom) {
    PixelSurface pixels(30, 30, kBackground);
    Canvas canvas(&pixels);
    // A broad pen in its own colour, so that an outline drawn by mistake would show.
    canvas.pen = {kPen, 3};
    canvas.brush.color = kBrush;
    canvas.fillRect(5, 6, 15, 10);
    PointSet expected;
    for (int y = 6; y < 10; ++y)
        for (int x = 5; x < 15; ++x) expected.insert({x, y});
    EXPECT_EQ(probe::pixelsOf(pixels, kBrush), expected);
    EXPECT_TRUE(probe::pixelsOf(pixels, kPen).empty());
}

TEST(ShapePositionTest, ShapesLeaveTheCurrentPositionWhereItWas) {
    PixelSurface pixels(30, 30, kBackground);
    Canvas canvas(&pixels);
    canvas.moveTo(7, 8);
    canvas.ellipse(1, 1, 20, 20);
    canvas.rectangle(2, 2, 10, 10);
    canvas.fillRect(0, 0, 5, 5);
    // The start point is outside the shapes above, so it still has the background colour that the
    // fill is given.
    canvas.floodFill(25, 25, kBackground);
    EXPECT_EQ(canvas.penPos(), QPoint(7, 8));
}

// Each way of drawing leaves colour c at (5, 5), where colour under was before.
struct ReadCase {
    const char* how;
    // The flood fill alone needs under, the colour it is to replace; the other ways ignore it.
    std::function<void(Canvas&, TColor under, TColor c)> draw;
};

const ReadCase kReadCases[] = {
    {"set pixel", [](Canvas& cv, TColor, TColor c) { cv.setPixel(5, 5, c); }},
    {"line",
     [](Canvas& cv, TColor, TColor c) {
         cv.pen = {c, 1};
         cv.moveTo(5, 5);
         cv.lineTo(9, 5);
     }},
    {"fill rectangle",
     [](Canvas& cv, TColor, TColor c) {
         cv.brush.color = c;
         cv.fillRect(3, 3, 8, 8);
     }},
    {"ellipse outline",
     [](Canvas& cv, TColor, TColor c) {
         cv.pen = {c, 1};
         // The box covers rows 0 to 10, so the outline meets its left edge, column 5, in the
         // middle row, 5.
         cv.ellipse(5, 0, 15, 11);
     }},
    {"flood fill",
     [](Canvas& cv, TColor under, TColor c) {
         cv.brush.color = c;
         cv.floodFill(5, 5, under);
     }},
};

TEST(PixelReadTest, ReadsTheExactColourLastDrawn) {
    // Neighbours of gray that differ in one channel by one must not compare equal.
    for (const ReadCase& r : kReadCases) {
        for (TColor c : {clGray, clBlack, clNavy, TColor(0x808081), TColor(0x7F8080)}) {
            SCOPED_TRACE(std::string(r.how) + " colour " + QString::number(c, 16).toStdString());
            PixelSurface pixels(20, 20, kBackground);
            Canvas canvas(&pixels);
            // Red goes down first so that the second drawing has to replace an earlier one, and so
            // that the flood fill finds clRed under it.
            r.draw(canvas, kBackground, clRed);
            r.draw(canvas, clRed, c);
            EXPECT_EQ(canvas.pixel(5, 5), c);
        }
    }
}

TEST(PixelReadTest, OutsideTheSurfaceReadsAsNoColour) {
    PixelSurface pixels(4, 4, clBlack);
    Canvas canvas(&pixels);
    for (QPoint p : {QPoint(-1, 0), QPoint(0, -1), QPoint(4, 0), QPoint(0, 4)})
        EXPECT_EQ(canvas.pixel(p.x(), p.y()), clInvalid) << testing::PrintToString(p);
    // The last pixel inside, next to the refused column and row 4, must still read as drawn.
    EXPECT_EQ(canvas.pixel(3, 3), clBlack);
}

}  // namespace
}  // namespace surface
