// The paint box: mouse-down for every button with the position, mouse-move with the
// left-button flag, and the paint notification with the canvas made ready first.
#include <gtest/gtest.h>

#include <QExposeEvent>
#include <QPaintEvent>
#include <QtTest/QTest>
#include <vector>

#include "surface/paint_box.h"

namespace surface {
namespace {

// The tests drive a paint box inside a plain window with simulated mouse input, paint requests and
// exposures, and record what its handlers receive. Two kinds of painting are kept apart: OnPaint,
// which asks the program for the picture, and Qt's paint events, which bring the kept pixels to
// the screen. The first is counted in the handler and the second is logged by an event filter. The
// window must be shown, and in some tests exposed, before these counts mean anything.
class PaintBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(300, 200);
        box.setGeometry(20, 30, 120, 100);
    }

    QWidget window;
    PaintBox box{&window, QStringLiteral("PaintBox1")};
};

TEST_F(PaintBoxTest, MouseDownReportsEveryButtonWithShiftStateAndPosition) {
    window.show();
    struct Down {
        MouseButton button;
        bool shift, ctrl;
        QPoint at;
        bool operator==(const Down&) const = default;
    };
    std::vector<Down> seen;
    box.OnMouseDown = [&](MouseButton b, ShiftState s, int x, int y) { seen.push_back({b, s.shift, s.ctrl, {x, y}}); };
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(3, 4));
    // (119, 99) is the last pixel of the 120 by 100 box, so positions count from the box's own
    // corner, not the window's.
    QTest::mouseClick(&box, Qt::RightButton, Qt::ShiftModifier, QPoint(119, 99));
    QTest::mouseClick(&box, Qt::MiddleButton, Qt::ControlModifier, QPoint(0, 99));
    EXPECT_EQ(seen, (std::vector<Down>{{MouseButton::Left, false, false, {3, 4}},
                                       {MouseButton::Right, true, false, {119, 99}},
                                       {MouseButton::Middle, false, true, {0, 99}}}));
}

TEST_F(PaintBoxTest, MouseMoveCarriesTheLeftButtonFlagWhileItIsHeld) {
    window.show();
    std::vector<std::pair<bool, QPoint>> seen;
    box.OnMouseMove = [&](ShiftState s, int x, int y) { seen.push_back({s.left, {x, y}}); };
    QTest::mouseMove(&box, QPoint(10, 10));
    QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(&box, QPoint(40, 50));
    QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(40, 50));
    QTest::mouseMove(&box, QPoint(60, 70));
    // Stops the test here, because back() on an empty vector is undefined.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), std::make_pair(false, QPoint(60, 70)));
    // Searched for instead of expected at a fixed index, so additional move notifications do not
    // break the test.
    const auto held = std::find(seen.begin(), seen.end(), std::make_pair(true, QPoint(40, 50)));
    EXPECT_NE(held, seen.end()) << "no move with the left button held";
}

TEST_F(PaintBoxTest, PaintFirstGivesTheCanvasTheControlColourAndFont) {
    window.show();
    box.setColor(clBtnFace);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(14);
    font.setBold(true);
    box.setFont(font);
    setTextColor(&box, clMaroon);
    // What the last drawing left behind.
    Canvas& canvas = box.canvas();
    // Each value differs from the control's own, so a match inside the handler can come only from
    // the canvas being set up again before OnPaint.
    canvas.brush.color = clRed;
    canvas.font.family = QStringLiteral("Times New Roman");
    canvas.font.height = 30;
    canvas.font.bold = false;
    canvas.font.color = clBlue;

    Brush brush;
    Font seenFont;
    box.OnPaint = [&] {
        brush = canvas.brush;
        seenFont = canvas.font;
    };
    box.requestPaint();
    EXPECT_EQ(brush.color, clBtnFace);
    EXPECT_EQ(seenFont.family, QStringLiteral("Arial"));
    EXPECT_EQ(seenFont.height, 14);
    EXPECT_TRUE(seenFont.bold);
    EXPECT_EQ(seenFont.color, clMaroon);
}

TEST_F(PaintBoxTest, PaintTakesAFontGivenInPointsAtItsPixelHeight) {
    window.show();
    // A point is 1/72 inch, so 12 × 96 / 72 = 16.
    box.setFont(QFont(QStringLiteral("Arial"), 12));  // 16 pixels at 96 dots per inch
    box.canvas().font.height = 30;
    int height = 0;
    box.OnPaint = [&] { height = box.canvas().font.height; };
    box.requestPaint();
    EXPECT_EQ(height, 16);
}

TEST_F(PaintBoxTest, PaintRunsAtFirstShowAndAfterARestoreFromMinimised) {
    int paints = 0;
    box.OnPaint = [&] { ++paints; };
    window.show();
    // No events are processed between show() and this check, so the handler has to run within
    // show() itself.
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(box.pixels().width(), 120);
    window.showMinimized();
    window.showNormal();
    EXPECT_EQ(paints, 2);
}

// Mapping a window exposes it more than once; only an exposure after input (which
// may have run a handler) or after drawing asks for the picture again.
TEST_F(PaintBoxTest, ExposureAsksForThePictureAgainOnlyWhenItMayHaveChanged) {
    int paints = 0;
    box.OnPaint = [&] {
        ++paints;
        // The handler draws too, yet the exposure that follows must not ask again: drawing done
        // during OnPaint does not count as a change.
        box.canvas().setPixel(1, 1, clRed);
    };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(paints, 1);
    // Sends the exposure straight to the native window, which exists only once the window has been
    // shown.
    const auto expose = [&] {
        QExposeEvent e(QRegion(0, 0, 300, 200));
        QCoreApplication::sendEvent(window.windowHandle(), &e);
    };
    expose();
    EXPECT_EQ(paints, 1);
    // The point lies outside the box, which ends at (139, 129) in the window, so input anywhere in
    // the window is enough.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(200, 150));
    expose();
    EXPECT_EQ(paints, 2);
    // The earlier exposure used up the input, so this one asks for nothing.
    expose();
    EXPECT_EQ(paints, 2);
    box.canvas().setPixel(2, 2, clBlue);
    expose();
    EXPECT_EQ(paints, 3);
}

// Records the regions the box paints.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget* w) { w->installEventFilter(this); }
    std::vector<QRegion> regions;
    // Returning false lets the event go on to the box, which still paints as usual.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(e)->region());
        return false;
    }
};

TEST_F(PaintBoxTest, RepaintSendsOnlyThePixelsThatDifferFromWhatWasPainted) {
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Canvas& c = box.canvas();
    const auto drawPicture = [&](TColor dot) {
        c.brush.color = clWhite;
        c.fillRect(0, 0, 120, 100);
        c.setPixel(10, 20, dot);
    };
    // Several passes, since work posted during one pass may be handled only in the next.
    const auto run = [] {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    };
    drawPicture(clRed);
    run();
    // Created after the first picture has been painted, so the log starts empty and holds later
    // repaints only.
    PaintLog log(&box);

    drawPicture(clBlue);  // the whole picture drawn anew, one pixel different
    run();
    // An assertion, because the next line indexes the list.
    ASSERT_EQ(log.regions.size(), 1u);
    EXPECT_EQ(log.regions[0], QRegion(10, 20, 1, 1));

    drawPicture(clBlue);  // the same picture again
    c.setPixel(50, 50, clGreen);
    // The comparison is made at repaint time against the pixels last painted, so a change undone
    // before then leaves nothing to send.
    c.setPixel(50, 50, clWhite);  // changed and changed back before the repaint
    run();
    EXPECT_EQ(log.regions.size(), 1u);

    drawPicture(clRed);  // back to a picture shown before: still a change on screen
    run();
    ASSERT_EQ(log.regions.size(), 2u);
    EXPECT_EQ(log.regions[1], QRegion(10, 20, 1, 1));
    // Grabbing makes the box paint as well, which would add to the log, so it comes after the
    // region checks.
    EXPECT_EQ(box.grab().toImage().pixel(10, 20), QColor(Qt::red).rgb());
}

}  // namespace
}  // namespace surface
