// What every control shares: numbered screen cursors, and no click or mouse event
// while disabled.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <functional>

#include "surface/application.h"
#include "surface/color_grid.h"
#include "surface/controls.h"
#include "surface/image.h"
#include "surface/paint_box.h"
#include "surface/tabbed_notebook.h"

namespace surface {
namespace {

// Checks that cursors can be registered by number and given to a control by that number, and that
// a disabled control raises no notification. The cursor tests write small pictures to a temporary
// folder and register them under one number. Tear-down puts an arrow there again, since the
// registration is static and would reach later tests. The second part is a table whose entries
// build a control, attach a counter to it and return the input that raises it. One test plays that
// input to the control disabled and then enabled, so input that simply misses the control cannot
// pass.
class ScreenCursorTest : public ::testing::Test {
protected:
    // A 32 x 32 two-colour picture written as a cursor resource would be.
    QString cursorPicture(Qt::GlobalColor colour) {
        QImage picture(32, 32, QImage::Format_Mono);
        // In a one-bit image the pixels are indexes into the colour table, so this sets them to
        // entry 0, which the next line makes white.
        picture.fill(0);
        picture.setColor(0, QColor(Qt::white).rgb());
        picture.setColor(1, QColor(colour).rgb());
        // The colour's number is part of the name, so the black and the red picture of one test do
        // not overwrite each other.
        const QString path = dir.filePath(QStringLiteral("cursor%1.png").arg(int(colour)));
        picture.save(path);
        return path;
    }

    void TearDown() override { Screen::setCursor(kNumber, QCursor(Qt::ArrowCursor)); }

    static constexpr int kNumber = 7;
    QTemporaryDir dir;
    QWidget window;
    PaintBox box{&window, QStringLiteral("PaintBox1")};
};

TEST_F(ScreenCursorTest, RegisteredCursorIsGivenToAControlByNumber) {
    Screen::setCursor(kNumber, loadCursor(cursorPicture(Qt::black), 10, 13));
    box.setCursorNumber(kNumber);
    EXPECT_EQ(box.cursorNumber(), kNumber);
    EXPECT_EQ(box.cursor().hotSpot(), QPoint(10, 13));
    EXPECT_EQ(box.cursor().pixmap().size(), QSize(32, 32));

    // Number 7 is still registered here, so the arrow comes from the number 0 and not from an
    // empty table.
    box.setCursorNumber(0);
    EXPECT_EQ(box.cursorNumber(), 0);
    EXPECT_EQ(box.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ScreenCursorTest, RegisteringAgainReplacesTheCursorUnderThatNumber) {
    Screen::setCursor(kNumber, loadCursor(cursorPicture(Qt::black), 10, 13));
    Screen::setCursor(kNumber, loadCursor(cursorPicture(Qt::red), 2, 3));
    box.setCursorNumber(kNumber);
    // The two hot spots differ, which shows which of the two registrations the box received.
    EXPECT_EQ(box.cursor().hotSpot(), QPoint(2, 3));
}

TEST_F(ScreenCursorTest, NumberZeroAndUnregisteredNumbersGiveTheArrow) {
    EXPECT_EQ(Screen::cursor(0).shape(), Qt::ArrowCursor);
    // A number nobody registered is no error; it falls back to the arrow.
    EXPECT_EQ(Screen::cursor(4711).shape(), Qt::ArrowCursor);
}

// A control with its click or mouse notification counted, and what the user does
// to raise it.
struct Clickable {
    // Owned by the parent window passed to build, so it and the input function are usable only
    // while that window lives.
    QWidget* control;
    std::function<void()> userInput;
};

struct DisabledCase {
    const char* control;
    // The handlers keep a reference to raised, so the counter must still exist whenever input is
    // played.
    std::function<Clickable(QWidget* parent, int& raised)> build;
};

void clickCentre(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(w, button, {}, w->rect().center());
}

const DisabledCase kDisabledCases[] = {
    {"button",
     [](QWidget* parent, int& raised) {
         auto* b = new Button(parent, QStringLiteral("Button1"), QStringLiteral("OK"));
         b->OnClick = [&raised] { ++raised; };
         return Clickable{b, [b] {
                              clickCentre(b);
                              // Mouse and keyboard reach a button by separate routes, and both
                              // must be ignored while it is disabled.
                              QTest::keyClick(b, Qt::Key_Space);
                          }};
     }},
    {"speed button",
     [](QWidget* parent, int& raised) {
         auto* b = new SpeedButton(parent, QStringLiteral("SpeedButton1"), QStringLiteral("Сохранение"));
         b->OnClick = [&raised] { ++raised; };
         return Clickable{b, [b] { clickCentre(b); }};
     }},
    {"check box",
     [](QWidget* parent, int& raised) {
         auto* c = new CheckBox(parent, QStringLiteral("CheckBox1"), QStringLiteral("Звук"));
         c->OnClick = [&raised] { ++raised; };
         // Aims near the left edge, because the test stretches the control to 160 x 100 and its
         // centre could lie beyond the short caption, where a click has no effect.
         return Clickable{c, [c] { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2)); }};
     }},
    {"radio group",
     [](QWidget* parent, int& raised) {
         auto* g = new RadioGroup(parent, QStringLiteral("RadioGroup1"), QStringLiteral("Заливка"),
                                  {QStringLiteral("нет"), QStringLiteral("есть")});
         g->OnClick = [&raised] { ++raised; };
         // No item is chosen at the start, so choosing item 1 is a change. The position is
         // computed when the input is played, after the test has set the geometry.
         return Clickable{
             g, [g] { QTest::mouseClick(g->item(1), Qt::LeftButton, {}, QPoint(6, g->item(1)->height() / 2)); }};
     }},
    {"memo",
     [](QWidget* parent, int& raised) {
         auto* m = new Memo(parent, QStringLiteral("Memo1"));
         m->OnClick = [&raised] { ++raised; };
         // In a scrolling widget the viewport receives the mouse events. It is a child of the memo
         // and is disabled along with it.
         return Clickable{m, [m] { clickCentre(m->viewport()); }};
     }},
    {"list box",
     [](QWidget* parent, int& raised) {
         auto* l = new ListBox(parent, QStringLiteral("ListBox1"));
         // The input aims at the first line's rectangle, so the list must not be empty.
         l->addLine(QStringLiteral("(1,1)"));
         l->OnClick = [&raised] { ++raised; };
         return Clickable{
             l, [l] { QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(0)).center()); }};
     }},
    {"colour grid",
     [](QWidget* parent, int& raised) {
         auto* g = new ColorGrid(parent, QStringLiteral("ColorGrid1"));
         g->OnChange = [&raised] { ++raised; };
         return Clickable{g, [g] {
                              // The grid raises OnChange only for a different index, so the left
                              // and the right click go to two different cells.
                              QTest::mouseClick(g, Qt::LeftButton, {}, g->cellRect(9).center());
                              QTest::mouseClick(g, Qt::RightButton, {}, g->cellRect(3).center());
                          }};
     }},
    {"tabbed notebook",
     [](QWidget* parent, int& raised) {
         auto* t = new TabbedNotebook(parent, QStringLiteral("TabbedNotebook1"));
         t->addPage(QStringLiteral("Режим 1"));
         t->addPage(QStringLiteral("Режим 2"));
         t->OnClick = [&raised] { ++raised; };
         return Clickable{t, [t] {
                              // The click goes to the second tab and the left arrow key back to
                              // the first, which is why two pages are added.
                              QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(1).center());
                              QTest::keyClick(t->tabBar(), Qt::Key_Left);
                          }};
     }},
    {"paint box",
     [](QWidget* parent, int& raised) {
         auto* p = new PaintBox(parent, QStringLiteral("PaintBox1"));
         p->OnMouseDown = [&raised](MouseButton, ShiftState, int, int) { ++raised; };
         p->OnMouseMove = [&raised](ShiftState, int, int) { ++raised; };
         return Clickable{p, [p] {
                              // This control has two notifications attached, so the input contains
                              // both a move and a press.
                              QTest::mouseMove(p, QPoint(5, 5));
                              clickCentre(p, Qt::RightButton);
                          }};
     }},
    {"image",
     [](QWidget* parent, int& raised) {
         auto* i = new Image(parent, QStringLiteral("Image1"));
         i->OnMouseDown = [&raised](MouseButton, ShiftState, int, int) { ++raised; };
         return Clickable{i, [i] {
                              clickCentre(i);
                              clickCentre(i, Qt::MiddleButton);
                          }};
     }},
};

TEST(DisabledControlTest, DisabledControlRaisesNoClickOrMouseEvent) {
    for (const DisabledCase& c : kDisabledCases) {
        SCOPED_TRACE(c.control);
        // Each case gets its own window, which deletes the control built in it when the loop body
        // ends.
        QWidget window;
        window.resize(300, 300);
        int raised = 0;
        const Clickable target = c.build(&window, raised);
        target.control->setGeometry(10, 10, 160, 100);
        window.show();

        target.control->setEnabled(false);
        target.userInput();
        EXPECT_EQ(raised, 0);

        // The same input does raise the notification once the control is enabled.
        target.control->setEnabled(true);
        target.userInput();
        // No exact count is asked for, since the entries play different amounts of input: the
        // speed button gets one click, the paint box a move and a press.
        EXPECT_GT(raised, 0);
    }
}

}  // namespace
}  // namespace surface
