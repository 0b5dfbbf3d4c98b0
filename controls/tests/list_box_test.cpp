// The list box: setting the selected row from code raises nothing and refuses a row
// at or past the end; a user's change of the selected row raises the click after it.
#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <vector>

#include "surface/controls.h"
#include "surface/errors.h"

namespace surface {
namespace {

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 300);
        list.setGeometry(10, 10, 88, 200);
        for (const char* line : {"(1,2)", "", "(3,4)", "(5,6)"}) list.addLine(QString::fromLatin1(line));
        window.show();
        list.OnClick = [this] { seen.push_back(list.itemIndex()); };
    }

    QPoint rowCentre(int row) const { return list.visualItemRect(list.item(row)).center(); }

    QWidget window;
    ListBox list{&window, QStringLiteral("ListBox1")};
    std::vector<int> seen;  // the selected row at each click notification
};

TEST_F(ListBoxTest, HoldsTheLinesAppendedInOrder) {
    EXPECT_EQ(list.lineCount(), 4);
    EXPECT_EQ(list.line(1), QString());
    EXPECT_EQ(list.line(3), QStringLiteral("(5,6)"));
    EXPECT_EQ(list.itemIndex(), -1);
    list.clearLines();
    EXPECT_EQ(list.lineCount(), 0);
}

// Before any row is selected no line looks chosen, even the one with the keyboard
// focus; a line with a tab is drawn as it stands up to the list's edge.
TEST_F(ListBoxTest, OnlyTheSelectedLineIsMarkedAndALongLineIsNotElided) {
    list.addLine(QStringLiteral("(7,8)\t(9,10)(11,12)"));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    list.setFocus();
    list.setCurrentRow(0, QItemSelectionModel::NoUpdate);
    ASSERT_EQ(list.itemIndex(), -1);
    const QImage shown = list.viewport()->grab().toImage();
    const QRect inside = list.viewport()->rect();
    const QRect first = list.visualItemRect(list.item(0)) & inside, tabbed = list.visualItemRect(list.item(4)) & inside;
    const QRgb base = list.palette().color(QPalette::Base).rgb();
    for (const QPoint& p : {first.topLeft(), first.bottomRight(), QPoint(first.right() - 2, first.center().y())})
        EXPECT_EQ(shown.pixel(p), base) << p.x() << "," << p.y();
    // The text runs on to the last pixel column: a tab-expanded line wider than the
    // list, not cut short before an ellipsis.
    bool inkAtEdge = false;
    for (int y = tabbed.top(); y <= tabbed.bottom(); ++y)
        for (int x = tabbed.right() - 4; x <= tabbed.right(); ++x) inkAtEdge = inkAtEdge || shown.pixel(x, y) != base;
    EXPECT_TRUE(inkAtEdge);
    list.setItemIndex(4);
    EXPECT_NE(list.viewport()->grab().toImage().pixel(tabbed.topLeft() + QPoint(1, 1)), base);
}

TEST_F(ListBoxTest, AVeryLongLineIsKeptWholeAndLaidOutByItsBeginningOnly) {
    const QString longLine = QStringLiteral("(1") + QString(1 << 20, QLatin1Char('7')) + QStringLiteral(",2)");
    list.addLine(longLine);
    EXPECT_EQ(list.line(4), longLine);
    // Laid out whole, the line would be millions of pixels wide.
    EXPECT_LT(list.sizeHintForIndex(list.model()->index(4, 0)).width(), 20000);
    EXPECT_FALSE(list.grab().isNull());
}

TEST_F(ListBoxTest, SettingTheRowFromCodeRaisesNoClick) {
    list.setItemIndex(2);
    EXPECT_EQ(list.itemIndex(), 2);
    list.setItemIndex(-1);
    EXPECT_EQ(list.itemIndex(), -1);
    EXPECT_TRUE(seen.empty());
}

TEST_F(ListBoxTest, RowAtOrPastTheEndIsRefusedAndTheSelectionKept) {
    list.setItemIndex(1);
    for (int row : {4, 5, 100}) {
        SCOPED_TRACE(row);
        EXPECT_THROW(list.setItemIndex(row), Error);
        EXPECT_EQ(list.itemIndex(), 1);
    }
    list.clearLines();
    EXPECT_THROW(list.setItemIndex(0), Error);
    EXPECT_TRUE(seen.empty());
}

TEST_F(ListBoxTest, UserClickOnAnotherRowRaisesClickAfterTheSelectionChanged) {
    list.setItemIndex(0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCentre(2));
    EXPECT_EQ(seen, (std::vector<int>{2}));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCentre(2));
    EXPECT_EQ(seen, (std::vector<int>{2}));
}

TEST_F(ListBoxTest, KeyboardChangeOfTheRowRaisesClick) {
    list.setItemIndex(0);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

TEST_F(ListBoxTest, DraggingOverTheRowsRaisesClickForTheRowLeftSelected) {
    list.setItemIndex(0);
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, rowCentre(0));
    QTest::mouseMove(list.viewport(), rowCentre(3));
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, rowCentre(3));
    ASSERT_FALSE(seen.empty()) << "the selection moved to row " << list.itemIndex() << " without a click";
    EXPECT_EQ(seen.back(), list.itemIndex());
}

TEST_F(ListBoxTest, HandlerThatPutsTheSelectionBackIsNotRaisedAgain) {
    // A list that only shows the current entry puts the selection back on a click.
    list.setItemIndex(0);
    list.OnClick = [this] {
        seen.push_back(list.itemIndex());
        list.setItemIndex(0);
    };
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rowCentre(3));
    EXPECT_EQ(seen, (std::vector<int>{3}));
    EXPECT_EQ(list.itemIndex(), 0);
}

}  // namespace
}  // namespace surface
