// The studio's main window as a pupil first sees it: every control at its place with
// its text and state, the page switching, and the window handlers.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "gridstudio/drawing_history.h"
#include "gridstudio/plane_geometry.h"
#include "studio_fixture.h"
#include "surface/application.h"

namespace gridstudio::testing {
namespace {

// Holds the main window to fixed values for position, text, parent, visibility and starting state,
// then drives it by clicking tabs and buttons. The layout table is matched to live controls by
// object name, so renaming a control fails the test just as moving it does. Memo1 does not exist
// until the help tab is first clicked, so each test that reads it clicks that tab beforehand.
// Every test gets a new window, and no page choice carries over from one to the next.
struct Placement {
    const char* name;
    QRect geometry;  // relative to the control's container
    // Null means the text is not checked, while "" demands that the control shows no text.
    const char* text;
};

// Controls on the window, on the pages and in the group box, as laid out.
const Placement kPlacements[] = {
    {"Image5", {36, 52, 505, 481}, nullptr},
    {"Bevel1", {20, 36, 537, 513}, nullptr},
    {"Bevel2", {24, 40, 529, 505}, nullptr},
    {"PaintBox1", {36, 52, 505, 481}, nullptr},
    {"Label2", {188, 8, 201, 25}, ""},
    {"TabbedNotebook1", {572, 36, 205, 513}, nullptr},
    {"ColorGrid1", {624, 416, 104, 68}, nullptr},
    {"RadioGroup4", {608, 332, 137, 53}, "Заливка"},
    {"ControlBar1", {20, 0, 113, 33}, nullptr},
    {"ToolBar1", {11, 2, 96, 48}, nullptr},
    {"SpeedButton1", {0, 2, 23, 22}, nullptr},
    {"SpeedButton2", {23, 2, 23, 22}, nullptr},
    {"SpeedButton4", {46, 2, 23, 22}, nullptr},
    {"SpeedButton3", {69, 2, 23, 22}, nullptr},
    {"Bevel3", {0, 0, 197, 485}, nullptr},
    {"Image1", {32, 16, 137, 65}, nullptr},
    {"RadioGroup2", {32, 96, 137, 53}, "Линии"},
    {"RadioGroup3", {32, 160, 137, 53}, "Ставить точки"},
    {"RadioGroup1", {32, 224, 137, 53}, "Заливка"},
    {"CheckBox2", {40, 288, 129, 17}, "Шкала"},
    {"CheckBox1", {40, 308, 141, 17}, "Заливка сетки "},
    {"GroupBox1", {32, 336, 137, 101}, " Цвет линий "},
    {"Button3", {32, 451, 61, 25}, "Очистка"},
    {"Button1", {108, 451, 61, 25}, "Выход"},
    {"Bevel4", {0, 0, 197, 484}, nullptr},
    {"Image4", {64, 12, 73, 69}, nullptr},
    {"Image3", {68, 4, 63, 84}, nullptr},
    {"Image2", {68, 4, 63, 84}, nullptr},
    {"GroupBox3", {32, 92, 137, 157}, "Работа с файлом"},
    {"Button2", {16, 20, 105, 21}, "Открыть файл"},
    {"Label1", {12, 52, 113, 29}, ""},
    {"Button6", {16, 92, 105, 21}, "Координата"},
    {"Button7", {16, 124, 105, 21}, "Прервать"},
    {"CheckBox3", {124, 256, 45, 17}, "Звук"},
    {"GroupBox2", {32, 336, 137, 101}, " Цвет линий "},
    {"Button4", {32, 451, 61, 25}, "Очистка"},
    {"Button5", {108, 451, 61, 25}, "Выход"},
    {"Bevel5", {0, 0, 197, 484}, nullptr},
};

// Buttons, group boxes and labels keep their text under different accessors, so the widget's kind
// is tried in turn. A widget of no such kind gives an empty string.
QString textOf(QWidget* w) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return {};
}

TEST_F(StudioTest, EveryControlStandsAtItsPlaceWithItsText) {
    // The help text is made when its page is first chosen, and stands where it
    // would have stood among the controls made at start.
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("Memo1")), nullptr);
    QTabBar* tabs = form->TabbedNotebook1->tabBar();
    // A real click on the tab takes the same path as a pupil's, including the handler that makes
    // the help text.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    ASSERT_NE(form->Memo1, nullptr);
    EXPECT_EQ(form->Memo1->geometry(), QRect(580, 64, 189, 477));
    // Qt keeps child widgets in stacking order, later ones on top. Memo1 is made last but must be
    // placed directly before ControlBar1, or it would overlap its neighbours differently.
    const QObjectList& order = form->client()->children();
    EXPECT_LT(order.indexOf(form->RadioGroup4), order.indexOf(form->Memo1));
    EXPECT_EQ(order.indexOf(form->Memo1) + 1, order.indexOf(form->ControlBar1));
    for (const Placement& p : kPlacements) {
        SCOPED_TRACE(p.name);
        // The search goes through all levels, so controls inside pages and group boxes are found
        // from the window. Their geometry is still relative to their direct parent.
        auto* w = form->findChild<QWidget*>(QString::fromLatin1(p.name));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), p.geometry);
        if (p.text) {
            EXPECT_EQ(textOf(w), QString::fromUtf8(p.text));
        }
    }
}

TEST_F(StudioTest, PagesSitBelowTheTabsAndControlsLieOnTheirPages) {
    ASSERT_EQ(form->TabbedNotebook1->tabBar()->count(), 3);
    const QStringList captions{QStringLiteral("Режим 1"), QStringLiteral("Режим 2"), QStringLiteral("Справка")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(form->TabbedNotebook1->tabBar()->tabText(i), captions[i]);
        // The notebook stands at (572, 36), so each page begins 4 pixels in from its left and 24
        // down from its top.
        EXPECT_EQ(form->TabbedNotebook1->page(i)->mapTo(form->client(), QPoint(0, 0)), QPoint(576, 60));
    }
    EXPECT_EQ(form->Button1->parentWidget(), form->TabbedNotebook1->page(0));
    EXPECT_EQ(form->Button5->parentWidget(), form->TabbedNotebook1->page(1));
    EXPECT_EQ(form->Button6->parentWidget(), form->GroupBox3);
    // The colour grid lies over the colour group box of both pages.
    EXPECT_TRUE(form->GroupBox1->geometry().translated(576, 60).contains(form->ColorGrid1->geometry()));
}

TEST_F(StudioTest, WindowIsFixedAndSizedInPixels) {
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Электронный практикум по теме \"Ольвента\""));
    EXPECT_EQ(surface::Application::title(), QStringLiteral("Ольвента"));
    // The frame size includes the title bar and borders, so the client area is smaller than this.
    EXPECT_EQ(form->frameGeometry().size(), QSize(800, 600));
    // Equal limits are what keep the window from being resized.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form->font().family(), QStringLiteral("MS Sans Serif"));
    // A size in pixels, not points, keeps the texts fitting their fixed boxes whatever the
    // screen's resolution.
    EXPECT_EQ(form->font().pixelSize(), 11);
    EXPECT_EQ(form->Label2->font().pixelSize(), 16);
    EXPECT_TRUE(form->Label2->font().bold());
    EXPECT_EQ(form->Label1->font().pixelSize(), 16);
}

TEST_F(StudioTest, StartsOnTheFirstPageReadyForFreeDrawing) {
    EXPECT_EQ(form->TabbedNotebook1->activePage(), QStringLiteral("Режим 1"));
    EXPECT_TRUE(form->ColorGrid1->isVisible());
    EXPECT_EQ(form->Memo1, nullptr);
    EXPECT_FALSE(form->RadioGroup4->isVisible());
    EXPECT_FALSE(form->Image5->isVisible());
    EXPECT_FALSE(form->Button6->isEnabled());
    EXPECT_FALSE(form->Button7->isEnabled());
    EXPECT_TRUE(form->CheckBox3->checked());
    EXPECT_FALSE(form->CheckBox2->checked());
    EXPECT_TRUE(form->CheckBox2->isEnabled());
    for (auto* g : {form->RadioGroup1, form->RadioGroup2, form->RadioGroup3, form->RadioGroup4})
        EXPECT_EQ(g->itemIndex(), 0);
    EXPECT_EQ(form->ColorGrid1->foregroundIndex(), 4);
    EXPECT_EQ(form->ColorGrid1->backgroundIndex(), 4);
    EXPECT_EQ(ExerciseActive(), 0);
    EXPECT_EQ(FillMode(), 0);
    // The origin is column 21 and row 20 of the grid: 21 * 12 = 252 and 20 * 12 = 240.
    EXPECT_EQ(Studio.PenPosition, QPoint(252, 240));
    // The fixture makes its scratch folder current before the studio starts, and that is the
    // folder recorded here.
    EXPECT_EQ(Studio.StartDirectory, QDir::toNativeSeparators(folder.path()));
    EXPECT_EQ(Studio.HistoryCount, 0);
    for (const HistoryEntry& e : Studio.History) EXPECT_TRUE(e.empty());
    // Index 42 is the last node checked each way: 42 * 12 = 504 is the right edge, and 480 - 42 *
    // 12 = -24 lies two rows above the work area.
    EXPECT_EQ(Studio.NodeX[42], 504);
    EXPECT_EQ(Studio.NodeY[42], -24);
    // The picture stays empty until something drawn is saved, and the first grid is not.
    EXPECT_TRUE(Studio.BackingPicture.empty());
    EXPECT_FALSE(AboutBox->isVisible());
}

TEST_F(StudioTest, HelpTextFollowsItsSections) {
    QTabBar* tabs = form->TabbedNotebook1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    const QStringList lines = form->Memo1->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 218);
    // Indexes count from 0, so this is the sixteenth line. Fixing the headings by index means that
    // a line added or lost in an earlier section shows up here.
    EXPECT_EQ(lines[15], QString(25, QLatin1Char(' ')) + QStringLiteral("* * *"));
    EXPECT_EQ(lines[16], QString(16, QLatin1Char(' ')) + QStringLiteral("= Р Е Ж И М 1="));
    EXPECT_EQ(lines[91], QString(16, QLatin1Char(' ')) + QStringLiteral("= Р Е Ж И М 2 ="));
    EXPECT_EQ(lines[174], QString(23, QLatin1Char(' ')) + QStringLiteral("* * *"));
    EXPECT_EQ(lines[175], QStringLiteral("  = ПАНЕЛЬ ИНСТРУМЕНТОВ="));
    // The list compares whole lines, so the two leading spaces count and an example inside a
    // longer line would not match.
    for (const char* example : {"  -3;4#", "  5;7", "  3;-4", "  -6;-3", "  -3;4"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(example))) << example;
    EXPECT_TRUE(form->Memo1->isReadOnly());
}

// The visibility of the colour grid, the help text and the second fill group after
// each page is chosen, clicking the already active tab included.
TEST_F(StudioTest, TabsShowAndHideTheSharedControls) {
    struct Case {
        int page;
        bool grid, memo, fillGroup;
    };
    // The help page has to come first, because its click creates Memo1 and every round reads
    // Memo1's visibility. Page 1 stands twice in a row to click the tab that is already active.
    const Case cases[] = {{2, false, true, false}, {0, true, false, false}, {1, true, false, true},
                          {1, true, false, true},  {2, false, true, false}, {1, true, false, true}};
    QTabBar* tabs = form->TabbedNotebook1->tabBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(c.page).center());
        EXPECT_EQ(form->TabbedNotebook1->pageIndex(), c.page);
        EXPECT_EQ(form->ColorGrid1->isVisible(), c.grid);
        EXPECT_EQ(form->Memo1->isVisible(), c.memo);
        EXPECT_EQ(form->RadioGroup4->isVisible(), c.fillGroup);
    }
}

TEST_F(StudioTest, ClickInHelpTextLeavesNoFocusAndKeepsTheText) {
    QTabBar* tabs = form->TabbedNotebook1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    // The help text is laid out once it shows.
    ASSERT_TRUE(QTest::qWaitFor([this] { return form->Memo1->verticalScrollBar()->maximum() > 40; }));
    // A widget holds keyboard focus only in an active window, so this comes before setFocus.
    form->activateWindow();
    form->Memo1->setFocus();
    form->Memo1->verticalScrollBar()->setValue(40);
    const QString before = form->Memo1->toPlainText();
    // A scrolling text widget receives its mouse events through the viewport, so the click is sent
    // there and not to Memo1 itself.
    QTest::mouseClick(form->Memo1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(form->Memo1->hasFocus());
    // Focus must go without the control being left disabled, and the text and scroll position
    // below must not move either.
    EXPECT_TRUE(form->Memo1->isEnabled());
    EXPECT_EQ(form->Memo1->toPlainText(), before);
    EXPECT_EQ(form->Memo1->verticalScrollBar()->value(), 40);
    EXPECT_EQ(form->TabbedNotebook1->pageIndex(), 2);
}

TEST_F(StudioTest, ExitButtonsCloseTheWindow) {
    // Button5 lies on the second page, which is not showing; calling click() directly needs no
    // page change.
    for (surface::Button* exit : {form->Button1, form->Button5}) {
        // The first button has closed the window by the second round, so it is shown again;
        // otherwise the check would pass without the click doing anything.
        form->show();
        exit->click();
        EXPECT_FALSE(form->isVisible());
    }
}

}  // namespace
}  // namespace gridstudio::testing
