// Flood fill in surface mode: every pixel of exactly colour c joined to the seed
// through horizontal and vertical neighbours takes the brush; nothing else changes.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <deque>
#include <string>
#include <vector>

#include "surface/canvas.h"
#include "tests/support/pixel_probe.h"

namespace surface {
namespace {

constexpr TColor kC = clWhite;
constexpr TColor kBrush = clAqua;
constexpr TColor kWall = clBlack;

// A scene drawn in characters, carrying its own expectation:
//   '.'  colour c that must stay      'o'  colour c that must be filled
//   'S'  the seed, colour c, filled   '@'  the seed on a wall pixel
//   '#'  a wall                       'r', 'b'  colours one step off c in red or blue
struct Scene {
    const char* name;
    std::vector<std::string> rows;
};

const Scene kScenes[] = {
    {"closed box", {"..........", ".####.....", ".#oo#.....", ".#So#.....", ".####....."}},
    {"no leak through diagonal gaps", {"So#...", "o#....", "#....."}},
    {"stops at colours one step off c", {"Soor...", "ooor...", "bbbb..."}},
    {"serpentine needing up and down runs",
     {"S#ooo#ooo#", "o#o#o#o#o#", "o#o#o#o#o#", "ooo#ooo#oo", "##########", ".........."}},
    {"reaches every edge of the surface", {"oooooo", "oo#ooo", "ooSooo"}},
    {"seed not of colour c changes nothing", {"....", ".@..", "...."}},
};

TColor colourOf(char ch) {
    switch (ch) {
        case '#':
        case '@': return kWall;
        case 'r': return kC - 0x000001;
        case 'b': return kC - 0x010000;
        default: return kC;
    }
}

TEST(FloodFillTest, RepaintsExactlyTheJoinedPixelsOfColourC) {
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.name);
        const int h = static_cast<int>(scene.rows.size()), w = static_cast<int>(scene.rows[0].size());
        PixelSurface pixels(w, h);
        QPoint seed;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const char ch = scene.rows[y][x];
                pixels.setPixel(x, y, colourOf(ch));
                if (ch == 'S' || ch == '@') seed = {x, y};
            }
        Canvas canvas(&pixels);
        canvas.brush.color = kBrush;
        canvas.floodFill(seed.x(), seed.y(), kC);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const char ch = scene.rows[y][x];
                const TColor expected = ch == 'o' || ch == 'S' ? kBrush : colourOf(ch);
                EXPECT_EQ(pixels.pixel(x, y), expected) << x << ", " << y << " ('" << ch << "')";
            }
    }
}

TEST(FloodFillTest, SeedOutsideTheSurfaceChangesNothing) {
    PixelSurface pixels(5, 5, kC);
    Canvas canvas(&pixels);
    canvas.brush.color = kBrush;
    for (QPoint seed : {QPoint(-1, 2), QPoint(5, 2), QPoint(2, -1), QPoint(2, 5)}) {
        canvas.floodFill(seed.x(), seed.y(), kC);
        EXPECT_EQ(probe::pixelsOf(pixels, kC).size(), 25u) << testing::PrintToString(seed);
    }
}

// The set a plain breadth-first search reaches, to compare with on random mazes.
probe::PointSet reachable(const PixelSurface& s, QPoint seed, TColor c) {
    probe::PointSet seen;
    if (s.pixel(seed.x(), seed.y()) != c) return seen;
    std::deque<QPoint> queue{seed};
    seen.insert(seed);
    while (!queue.empty()) {
        const QPoint p = queue.front();
        queue.pop_front();
        for (QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint n = p + step;
            if (s.pixel(n.x(), n.y()) == c && seen.insert(n).second) queue.push_back(n);
        }
    }
    return seen;
}

TEST(FloodFillTest, AgreesWithABreadthFirstSearchOnRandomMazes) {
    QRandomGenerator random(20240611);
    for (int round = 0; round < 40; ++round) {
        PixelSurface pixels(64, 48, kC);
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (random.bounded(100) < 40) pixels.setPixel(x, y, kWall);
        const QPoint seed(random.bounded(64), random.bounded(48));
        pixels.setPixel(seed.x(), seed.y(), kC);
        const probe::PointSet expected = reachable(pixels, seed, kC);
        const std::size_t walls = probe::pixelsOf(pixels, kWall).size();

        Canvas canvas(&pixels);
        canvas.brush.color = kBrush;
        canvas.floodFill(seed.x(), seed.y(), kC);
        ASSERT_EQ(probe::pixelsOf(pixels, kBrush), expected) << "round " << round;
        ASSERT_EQ(probe::pixelsOf(pixels, kWall).size(), walls) << "round " << round;
    }
}

}  // namespace
}  // namespace surface
