// Mapping plane coordinates to work-area pixels, snapping clicks to grid nodes, and
// the drawing history's append rule.
#include <gtest/gtest.h>

#include <QPoint>

#include "gridstudio/drawing_history.h"
#include "gridstudio/plane_geometry.h"

namespace gridstudio {
namespace {

// Fills the node tables and the drawing history directly, without a window, and checks them
// against worked numbers. Node (x, y) of the plane lies at pixel (252 + 12x, 240 - 12y), so the
// pixel row falls as y grows. The tables must be filled before a lookup or a snap, and the history
// reset before its first append.
TEST(PlaneGeometry, NodeLookupCoversThePlaneAndTwoRowsAbove) {
    NodeTables nodes;
    nodes.FillNodeTables();
    struct Case {
        int x, y;
        std::optional<Pixel> pixel;
    };
    // Node (3, -4) gives 252 + 36 = 288 and 240 + 48 = 288. The accepted range is -21 to 21 in x
    // and -20 to 22 in y; the huge y has to be refused before arithmetic such as 12 * y could
    // overflow an int.
    const Case cases[] = {
        {-21, -20, Pixel{0, 480}}, {21, 20, Pixel{504, 0}},  {3, -4, Pixel{288, 288}},      {0, 0, Pixel{252, 240}},
        {0, 21, Pixel{252, -12}},  {0, 22, Pixel{252, -24}}, {22, 0, std::nullopt},         {-22, 0, std::nullopt},
        {0, 23, std::nullopt},     {0, -21, std::nullopt},   {0, 2147483647, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(nodes.NodePixel(c.x, c.y), c.pixel) << c.x << ";" << c.y;
}

TEST(PlaneGeometry, ClicksSnapWithinFourPixelsOfANode) {
    NodeTables nodes;
    nodes.FillNodeTables();
    struct Case {
        int x, y;
        bool found;
        int nodeX, nodeY;
    };
    // In either direction a remainder of 0 to 4 after division by 12 snaps down and 8 to 11 snaps
    // up: 256 = 21 * 12 + 4 goes to 252, and 236 = 19 * 12 + 8 goes to 240.
    const Case cases[] = {
        {256, 236, true, 252, 240},                           // both distances exactly 4
        {248, 244, true, 252, 240}, {257, 240, false, 0, 0},  // 5 off in x
        {252, 245, false, 0, 0},                              // 5 off in y
        {0, 0, true, 0, 0},         {4, 4, true, 0, 0},      {500, 476, true, 504, 480}, {504, 480, true, 504, 480},
        {17, 240, false, 0, 0},  // remainders 5, 6 and 7 lie between two lines
        {18, 240, false, 0, 0},     {19, 240, false, 0, 0},  {20, 240, true, 24, 240},   {16, 240, true, 12, 240},
        {252, 17, false, 0, 0},     {252, 19, false, 0, 0},  {-5, 240, false, 0, 0},     {252, -4, true, 252, 0},
    };
    for (const Case& c : cases) {
        const SnapResult r = nodes.SnapToNode(c.x, c.y);
        EXPECT_EQ(r.found, c.found) << c.x << "," << c.y;
        // On a miss the node fields are not compared; the zeros in those rows only fill the
        // columns.
        if (c.found) {
            EXPECT_EQ(QPoint(r.nodeX, r.nodeY), QPoint(c.nodeX, c.nodeY)) << c.x << "," << c.y;
        }
    }
}

TEST(DrawingHistory, AppendsAtTheCountAndNeverPastTheTable) {
    DrawingHistory history;
    history.ResetHistory();
    EXPECT_TRUE(history.AppendHistory({10, 20, 1}));
    EXPECT_TRUE(history.AppendHistory({30, 40, 0}));
    history.HistoryCount = 1;  // one undone: the entry behind survives an append
    EXPECT_TRUE(history.AppendHistory({50, 60, 0}));
    EXPECT_EQ(history.HistoryCount, 2);
    // The append writes at index HistoryCount, here 1, so 50, 60 takes the place of 30, 40.
    EXPECT_EQ(history.History[1].X, 50);
    history.ResetHistory();
    for (int i = 0; i < kHistorySize; ++i) EXPECT_TRUE(history.AppendHistory({i, i, 1}));
    EXPECT_FALSE(history.AppendHistory({7, 7, 0}));
    EXPECT_EQ(history.HistoryCount, kHistorySize);
    // The refused entry must not overwrite the last one either.
    EXPECT_EQ(history.History[99].X, 99);
    history.ResetHistory();
    EXPECT_EQ(history.HistoryCount, 0);
    EXPECT_TRUE(history.History[99].empty());
}

}  // namespace
}  // namespace gridstudio
