// The colour grid: 16 colours in 4 x 4 cells row by row; a left click chooses the
// foreground, other buttons the background; a setter raises change on a change.
#include <gtest/gtest.h>

#include <QImage>
#include <QtTest/QTest>
#include <vector>

#include "surface/color_grid.h"

namespace surface {
namespace {

// The colours by cell number, in BGR.
const TColor kExpectedColours[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                                     0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

class ColorGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 120);
        grid.setGeometry(10, 10, 104, 68);
        window.show();
        grid.setForegroundIndex(4);
        grid.setBackgroundIndex(4);
        grid.OnChange = [this] { seen.push_back({grid.foregroundIndex(), grid.backgroundIndex()}); };
    }

    void clickCell(int cell, Qt::MouseButton button) {
        QTest::mouseClick(&grid, button, {}, grid.cellRect(cell).center());
    }

    QWidget window;
    ColorGrid grid{&window, QStringLiteral("ColorGrid1")};
    std::vector<std::pair<int, int>> seen;  // (foreground, background) at each change
};

TEST_F(ColorGridTest, ShowsTheSixteenColoursRowByRowInFourByFourCells) {
    const QImage shown = grid.grab().toImage();
    for (int cell = 0; cell < 16; ++cell) {
        SCOPED_TRACE(cell);
        const QRect r = grid.cellRect(cell);
        EXPECT_EQ(r.left(), cell % 4 * grid.width() / 4);
        EXPECT_EQ(r.top(), cell / 4 * grid.height() / 4);
        EXPECT_EQ(grid.cellAt(r.center()), cell);
        // Away from the centre, where the choice marks are written.
        EXPECT_EQ(shown.pixel(r.left() + 3, r.top() + 3), toQRgb(kExpectedColours[cell]));
    }
}

TEST_F(ColorGridTest, LeftClickChoosesTheForegroundOtherButtonsTheBackground) {
    clickCell(9, Qt::LeftButton);
    EXPECT_EQ(grid.foregroundColor(), clRed);
    clickCell(14, Qt::RightButton);
    EXPECT_EQ(grid.backgroundColor(), clAqua);
    clickCell(7, Qt::MiddleButton);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{9, 4}, {9, 14}, {9, 7}}));
    EXPECT_EQ(grid.backgroundColor(), clSilver);
}

TEST_F(ColorGridTest, ClickOnTheChosenCellRaisesNothing) {
    clickCell(4, Qt::LeftButton);
    clickCell(4, Qt::RightButton);
    EXPECT_TRUE(seen.empty());
}

TEST_F(ColorGridTest, SettersRaiseChangeOnlyOnADifferentIndex) {
    grid.setForegroundIndex(4);
    grid.setBackgroundIndex(4);
    EXPECT_TRUE(seen.empty());
    grid.setForegroundIndex(0);
    grid.setBackgroundIndex(15);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{0, 4}, {0, 15}}));
    EXPECT_EQ(grid.foregroundColor(), clBlack);
    EXPECT_EQ(grid.backgroundColor(), clWhite);
}

}  // namespace
}  // namespace surface
