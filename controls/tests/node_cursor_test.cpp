// The node cursor of a picture: the arrows move it by one node and stop at the
// grid's edges, Space and Return click its node's pixel with the left button through
// the control's own mouse-down, assistive tools read its place, and it shows over
// the picture only while the keyboard is on the control, never in the picture.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <vector>

#include "surface/image.h"
#include "surface/paint_box.h"

namespace surface {
namespace {

// A small plane: x from -2 to 2, y from -1 to 1, 20 pixels a unit, origin at (50, 40).
NodeGrid smallPlane() {
    return {.minX = -2,
            .maxX = 2,
            .minY = -1,
            .maxY = 1,
            .aimAt = [](QPoint n) { return QPoint(50 + 20 * n.x(), 40 - 20 * n.y()); },
            .placeOf = [](QPoint n) { return QStringLiteral("(%1;%2)").arg(n.x()).arg(n.y()); }};
}

struct Down {
    MouseButton button;
    bool left;
    QPoint at;
    bool operator==(const Down&) const = default;
};

class NodeCursorTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 150);
        box.setGeometry(10, 10, 101, 81);
        box.pixels().resize(101, 81, clWhite);
        box.OnMouseDown = [this](MouseButton b, ShiftState s, int x, int y) { downs.push_back({b, s.left, {x, y}}); };
        box.useNodeCursor(smallPlane());
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget window;
    PaintBox box{&window, QStringLiteral("PaintBox1")};
    std::vector<Down> downs;
};

TEST_F(NodeCursorTest, ArrowsMoveByOneNodeWithinTheGridAndSpaceOrReturnClicksTheNode) {
    box.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(box.hasFocus());
    EXPECT_EQ(box.nodeCursor()->node(), QPoint(0, 0));
    const struct {
        std::vector<Qt::Key> keys;
        QPoint node;
    } steps[] = {
        {{Qt::Key_Right}, {1, 0}},
        {{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right}, {2, 0}},  // stops at the right edge
        {{Qt::Key_Up, Qt::Key_Up}, {2, 1}},
        {{Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left}, {-2, 1}},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, {-2, -1}},
    };
    for (const auto& step : steps) {
        for (const Qt::Key key : step.keys) QTest::keyClick(&box, key);
        EXPECT_EQ(box.nodeCursor()->node(), step.node);
    }
    EXPECT_TRUE(downs.empty()) << "moving clicks nothing";
    QTest::keyClick(&box, Qt::Key_Space);
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Right, Qt::ControlModifier);  // the window's, not the cursor's
    EXPECT_EQ(box.nodeCursor()->node(), QPoint(-2, 0));
    EXPECT_EQ(downs, (std::vector<Down>{{MouseButton::Left, true, {10, 60}}, {MouseButton::Left, true, {10, 40}}}));
}

TEST_F(NodeCursorTest, TheDescriptionTellsThePlaceAfterEveryMove) {
    EXPECT_EQ(box.accessibleDescription(), "(0;0)");
    box.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&box, Qt::Key_Right);
    EXPECT_EQ(box.accessibleDescription(), "(1;0)");
    QTest::keyClick(&box, Qt::Key_Down);
    EXPECT_EQ(box.accessibleDescription(), "(1;-1)");
}

TEST_F(NodeCursorTest, TheRingShowsOverThePictureOnlyWhileTheKeyboardIsThere) {
    const QImage before = box.pixels().image();
    const auto ringShown = [this] {
        const QImage shown = box.grab().toImage();
        // The ring runs 6 pixels right of the node (50, 40), white between two black ones.
        return shown.pixelColor(55, 40) == Qt::black && shown.pixelColor(56, 40) == Qt::white &&
               shown.pixelColor(57, 40) == Qt::black;
    };
    EXPECT_FALSE(ringShown());
    box.setFocus(Qt::OtherFocusReason);  // handed on, as when a focused neighbour is disabled
    EXPECT_FALSE(ringShown());
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_TRUE(ringShown());
    box.clearFocus();
    EXPECT_FALSE(ringShown());
    box.setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(ringShown());
    EXPECT_EQ(box.pixels().image(), before) << "the ring is never drawn into the picture";
}

// The board is an image control: the same cursor clicks through its mouse-down.
TEST(NodeCursorImageTest, AnImageClicksItsNodeThroughItsMouseDown) {
    QWidget window;
    window.resize(200, 150);
    Image board(&window, QStringLiteral("Image1"));
    board.setGeometry(10, 10, 101, 81);
    board.canvas();
    std::vector<QPoint> downs;
    board.OnMouseDown = [&](MouseButton, ShiftState, int x, int y) { downs.push_back({x, y}); };
    board.useNodeCursor(smallPlane());
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(board.focusPolicy(), Qt::TabFocus) << "Tab reaches it; a mouse click does not move the focus";
    board.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&board, Qt::Key_Left);
    QTest::keyClick(&board, Qt::Key_Space);
    EXPECT_EQ(downs, (std::vector<QPoint>{{30, 40}}));
}

}  // namespace
}  // namespace surface
