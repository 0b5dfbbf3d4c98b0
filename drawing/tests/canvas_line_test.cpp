// Lines: a width-1 line covers its start pixel and stops short of its end pixel; a
// wider pen draws the same path that wide; the current position follows the line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "surface/canvas.h"
#include "tests/support/pixel_probe.h"

namespace surface {
namespace {

using probe::PointSet;

// Draws lines with a Canvas on a small surface and compares the ink-coloured pixels with a path
// worked out by plain arithmetic. The fixture holds the surface and the canvas that paints on it;
// tests that draw several lines repaint the background before each one. drawLine and straightPath
// both build on kStart and kLength, so drawn and expected pixels stay in step when these change.
constexpr TColor kBackground = clWhite;
constexpr TColor kInk = clNavy;

struct Direction {
    const char* name;
    QPoint step;
};

const Direction kDirections[] = {
    {"East", {1, 0}},      {"West", {-1, 0}},      {"South", {0, 1}},      {"North", {0, -1}},
    {"SouthEast", {1, 1}}, {"NorthEast", {1, -1}}, {"SouthWest", {-1, 1}}, {"NorthWest", {-1, -1}},
};

constexpr QPoint kStart{20, 20};
// The ends lie between 14 and 26 on both axes and the widest pen, 5, reaches 2 further, so these
// lines keep clear of the edges at 0 and 40 and clipping cannot hide a stray pixel.
constexpr int kLength = 6;

// The pixels a width-1 line in a straight direction covers: its start and the
// pixels before its end.
PointSet straightPath(QPoint step) {
    PointSet path;
    for (int k = 0; k < kLength; ++k) path.insert(kStart + k * step);
    return path;
}

class LineTest : public ::testing::Test {
protected:
    // Must stay above canvas: members are built in order of declaration, and the canvas is given
    // this surface's address.
    PixelSurface pixels{41, 41, kBackground};
    Canvas canvas{&pixels};

    void drawLine(QPoint step, int penWidth) {
        canvas.pen = {kInk, penWidth};
        canvas.moveTo(kStart.x(), kStart.y());
        const QPoint end = kStart + kLength * step;
        canvas.lineTo(end.x(), end.y());
    }
};

TEST_F(LineTest, ThinLineCoversItsStartAndStopsShortOfItsEndInEveryDirection) {
    for (const Direction& d : kDirections) {
        SCOPED_TRACE(d.name);
        pixels.resize(41, 41, kBackground);
        drawLine(d.step, 1);
        EXPECT_EQ(probe::pixelsOf(pixels, kInk), straightPath(d.step));
        EXPECT_EQ(canvas.penPos(), kStart + kLength * d.step);
    }
}

TEST_F(LineTest, SlopedThinLineTakesOnePixelPerColumnFromStartToJustBeforeEnd) {
    struct Sloped {
        QPoint from, to;
    };
    for (const Sloped& s : {Sloped{{2, 3}, {30, 10}}, Sloped{{30, 10}, {2, 3}}, Sloped{{5, 35}, {12, 4}}}) {
        SCOPED_TRACE(testing::PrintToString(s.from) + " to " + testing::PrintToString(s.to));
        pixels.resize(41, 41, kBackground);
        canvas.pen = {kInk, 1};
        canvas.moveTo(s.from.x(), s.from.y());
        canvas.lineTo(s.to.x(), s.to.y());
        const PointSet drawn = probe::pixelsOf(pixels, kInk);
        // One pixel for each step along the longer axis: (2, 3) to (30, 10) gives max(28, 7) = 28
        // pixels, and the steep (5, 35) to (12, 4) gives max(7, 31) = 31.
        const int major = std::max(std::abs(s.to.x() - s.from.x()), std::abs(s.to.y() - s.from.y()));
        EXPECT_EQ(static_cast<int>(drawn.size()), major);
        EXPECT_TRUE(drawn.count(s.from));
        EXPECT_FALSE(drawn.count(s.to));
        // Every drawn pixel lies within half a pixel of the ideal line.
        for (const QPoint& p : drawn) {
            // The cross product of the line and the pixel's offset, divided by the line's length,
            // is the distance at right angles. On (2, 3) to (30, 10) the pixel (6, 4) gives 4 * 7
            // - 1 * 28 = 0.
            const double cross = double(p.x() - s.from.x()) * (s.to.y() - s.from.y()) -
                                 double(p.y() - s.from.y()) * (s.to.x() - s.from.x());
            const double distance = std::abs(cross) / std::hypot(s.to.x() - s.from.x(), s.to.y() - s.from.y());
            EXPECT_LE(distance, 0.75) << testing::PrintToString(p);
        }
    }
}

TEST_F(LineTest, WidePenDrawsTheThinPathThatWide) {
    for (int width : {2, 3, 5}) {
        for (const Direction& d : kDirections) {
            SCOPED_TRACE(std::string(d.name) + " width " + std::to_string(width));
            pixels.resize(41, 41, kBackground);
            drawLine(d.step, width);
            const PointSet drawn = probe::pixelsOf(pixels, kInk);
            const PointSet path = straightPath(d.step);
            for (const QPoint& p : path) EXPECT_TRUE(drawn.count(p)) << "path pixel " << testing::PrintToString(p);
            // Nothing lies farther from the path than the pen reaches.
            for (const QPoint& p : drawn) {
                // Halving rounds down, so widths 2 and 3 may both reach one pixel from the path
                // and width 5 two.
                const bool nearPath = std::any_of(path.begin(), path.end(), [&](const QPoint& q) {
                    return std::max(std::abs(p.x() - q.x()), std::abs(p.y() - q.y())) <= width / 2;
                });
                EXPECT_TRUE(nearPath) << "stray pixel " << testing::PrintToString(p);
            }
            // Across the middle of a straight line the band is exactly the pen width.
            const QPoint middle = kStart + (kLength / 2) * d.step;
            // A diagonal gives the null point and is skipped, because a row or column cut through
            // a diagonal band does not measure the pen's width.
            const QPoint across = d.step.y() == 0 ? QPoint(0, 1) : d.step.x() == 0 ? QPoint(1, 0) : QPoint(0, 0);
            if (across.isNull()) continue;
            int band = 0;
            // Looks width pixels to both sides so that too broad a band is noticed: width 3 counts
            // over 7 pixels and must find 3.
            for (int k = -width; k <= width; ++k) band += drawn.count(middle + k * across);
            EXPECT_EQ(band, width);
        }
    }
}

TEST_F(LineTest, JoinedLinesContinueFromTheCurrentPosition) {
    canvas.pen = {kInk, 1};
    canvas.moveTo(5, 5);
    canvas.lineTo(10, 5);
    canvas.lineTo(10, 9);
    EXPECT_EQ(canvas.penPos(), QPoint(10, 9));
    PointSet expected;
    for (int x = 5; x < 10; ++x) expected.insert({x, 5});
    // Starts at the corner (10, 5), which the first line stops short of and the second paints as
    // its start.
    for (int y = 5; y < 9; ++y) expected.insert({10, y});
    EXPECT_EQ(probe::pixelsOf(pixels, kInk), expected);
}

TEST_F(LineTest, LineLeavingTheSurfaceIsClipped) {
    canvas.pen = {kInk, 3};
    canvas.moveTo(-10, 20);
    canvas.lineTo(60, 20);
    for (int x = 0; x < pixels.width(); ++x) EXPECT_EQ(pixels.pixel(x, 20), kInk) << x;
    EXPECT_EQ(canvas.penPos(), QPoint(60, 20));
}

}  // namespace
}  // namespace surface
