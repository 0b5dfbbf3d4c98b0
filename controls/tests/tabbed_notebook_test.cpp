// The tabbed notebook raises its click after the new page is active: for a click on
// any tab, the active one included, and for a page change from the keyboard.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <vector>

#include "surface/tabbed_notebook.h"

namespace surface {
namespace {

class TabbedNotebookTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(400, 300);
        notebook.setGeometry(10, 10, 205, 250);
        for (const char* caption : {"Режим &1", "Режим &2", "&Справка"}) notebook.addPage(QString::fromUtf8(caption));
        window.show();
        notebook.OnClick = [this] {
            // What the handler sees: the active page and which pages are shown.
            const int active = notebook.pageIndex();
            seen.push_back({active, notebook.activePage(), notebook.page(active)->isVisible(),
                            notebook.page((active + 1) % 3)->isVisible()});
        };
    }

    void clickTab(int index) {
        QTest::mouseClick(notebook.tabBar(), Qt::LeftButton, {}, notebook.tabBar()->tabRect(index).center());
    }

    struct Seen {
        int index;
        QString caption;
        bool activeShown, otherShown;
        bool operator==(const Seen&) const = default;
    };

    QWidget window;
    TabbedNotebook notebook{&window, QStringLiteral("TabbedNotebook1")};
    std::vector<Seen> seen;
};

TEST_F(TabbedNotebookTest, StartsOnTheFirstPageWithoutAClick) {
    EXPECT_EQ(notebook.pageIndex(), 0);
    EXPECT_EQ(notebook.activePage(), QStringLiteral("Режим &1"));
    EXPECT_TRUE(notebook.page(0)->isVisible());
    EXPECT_FALSE(notebook.page(1)->isVisible());
    EXPECT_TRUE(seen.empty());
}

TEST_F(TabbedNotebookTest, TabClickRaisesClickAfterTheNewPageIsActive) {
    clickTab(2);
    clickTab(1);
    EXPECT_EQ(seen, (std::vector<Seen>{{2, QStringLiteral("&Справка"), true, false},
                                       {1, QStringLiteral("Режим &2"), true, false}}));
}

TEST_F(TabbedNotebookTest, ClickOnTheActiveTabRaisesClickToo) {
    clickTab(0);
    EXPECT_EQ(seen, (std::vector<Seen>{{0, QStringLiteral("Режим &1"), true, false}}));
}

TEST_F(TabbedNotebookTest, ArrowKeysRaiseClickAfterThePageChanged) {
    QTest::keyClick(notebook.tabBar(), Qt::Key_Right);
    QTest::keyClick(notebook.tabBar(), Qt::Key_Right);
    QTest::keyClick(notebook.tabBar(), Qt::Key_Left);
    EXPECT_EQ(seen, (std::vector<Seen>{{1, QStringLiteral("Режим &2"), true, false},
                                       {2, QStringLiteral("&Справка"), true, false},
                                       {1, QStringLiteral("Режим &2"), true, false}}));
}

TEST_F(TabbedNotebookTest, PageAcceleratorRaisesClickAfterThePageChanged) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_2, Qt::AltModifier);
    EXPECT_EQ(seen, (std::vector<Seen>{{1, QStringLiteral("Режим &2"), true, false}}));
}

// The studio's three captions in its 11-pixel window font fit the 205-pixel
// notebook: the last tab, its right edge included, lies inside the tab strip.
TEST_F(TabbedNotebookTest, TheLastTabIsWhollyInsideTheStrip) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    notebook.setTabFont(font);
    QTabBar* bar = notebook.tabBar();
    for (int i = 0; i < bar->count(); ++i) EXPECT_GT(bar->tabRect(i).width(), 0) << i;
    EXPECT_LT(bar->tabRect(2).right(), bar->width() - 1) << bar->tabRect(2).right() << " of " << bar->width();
}

}  // namespace
}  // namespace surface
