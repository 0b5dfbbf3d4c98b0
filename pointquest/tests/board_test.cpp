// The empty board: white inside a black frame, two axes with arrow heads, 15 + 15
// grid lines and the labels 0..15 at their corners; and the conversion of the point
// table into pixel positions.
#include "game_fixture.h"
#include "pointquest/board_geometry.h"
#include "surface/bitmap.h"
#include "tests/support/reference_raster.h"

namespace pointquest::testing {
namespace {

using BoardTest = GameTest;

TEST_F(BoardTest, NoPictureUntilTheBoardIsFirstDrawn) {
    EXPECT_FALSE(Form1->Image1->hasPicture());
    SETKA();
    EXPECT_TRUE(Form1->Image1->hasPicture());
}

TEST_F(BoardTest, DrawsFrameAxesAndGridInBlackOnWhite) {
    SETKA();
    for (int i = 0; i < kBoardSize; i += 53) {
        EXPECT_EQ(boardPixel(i, 0), surface::clBlack) << i;
        EXPECT_EQ(boardPixel(i, 424), surface::clBlack) << i;
        EXPECT_EQ(boardPixel(0, i), surface::clBlack) << i;
        EXPECT_EQ(boardPixel(424, i), surface::clBlack) << i;
    }
    for (int line = 25; line <= 400; line += 25) {
        EXPECT_EQ(boardPixel(212, line), surface::clBlack) << "row " << line;
        EXPECT_EQ(boardPixel(line, 212), surface::clBlack) << "column " << line;
        EXPECT_EQ(boardPixel(line, 1), surface::clBlack) << "column " << line << " reaches the top";
        EXPECT_EQ(boardPixel(423, line), surface::clBlack) << "row " << line << " reaches the right edge";
    }
    // Inside every cell, and in the strips of coordinate 16 along the top and right
    // edges, which have no grid line of their own.
    for (int x = 37; x < 425; x += 25)
        for (int y = 12; y < 400; y += 25) EXPECT_EQ(boardPixel(x, y), surface::clWhite) << x << "," << y;
    // The arrow heads: their bends are drawn, the far end of the last stroke is not.
    EXPECT_EQ(boardPixel(23, 10), surface::clBlack);
    EXPECT_EQ(boardPixel(415, 397), surface::clBlack);
    EXPECT_EQ(boardPixel(26, 5), surface::clBlack);
    EXPECT_EQ(boardPixel(420, 398), surface::clBlack);
    EXPECT_EQ(boardPixel(21, 10), surface::clWhite);
    EXPECT_EQ(boardPixel(415, 405), surface::clWhite);
}

TEST_F(BoardTest, WritesTheLabelsAtTheirCorners) {
    SETKA();
    struct Label {
        QString text;
        int x, y;
    };
    std::vector<Label> labels{{"0", 6, 392}};
    for (int j = 1; j <= 15; ++j) {
        labels.push_back({QString::number(j), 6, 392 - 25 * j});
        labels.push_back({QString::number(j), 20 + 25 * j, 402});
    }
    // Each label, written alone on a white picture, must come out pixel for pixel
    // the same on the board.
    for (const Label& label : labels) {
        surface::Bitmap alone(kBoardSize, kBoardSize);
        alone.canvas().font.setSize(12);
        alone.canvas().textOut(label.x, label.y, label.text);
        const int width = alone.canvas().textWidth(label.text), height = alone.canvas().textHeight(label.text);
        int inked = 0;
        for (int y = label.y; y < label.y + height; ++y)
            for (int x = label.x; x < label.x + width; ++x) {
                ASSERT_EQ(boardPixel(x, y), alone.canvas().pixel(x, y))
                    << label.text.toStdString() << " at " << x << "," << y;
                inked += alone.canvas().pixel(x, y) == surface::clBlack;
            }
        EXPECT_GT(inked, 0) << label.text.toStdString();
    }
}

TEST_F(BoardTest, TheEmptyBoardIsDrawnPixelForPixel) {
    SETKA();
    // The reference, from the board's coordinates: white in a black frame, each axis
    // and its arrow head one pen path, then the "0", and the grid lines with their
    // labels, which come in 12-point text on white boxes.
    const surface::Canvas& board = Form1->Image1->canvas();
    testsupport::ReferenceRaster expected(kBoardSize, kBoardSize, surface::clWhite);
    expected.ring({0, 0, 425, 425}, surface::clBlack, surface::clBlack);
    expected.path({{25, 400}, {25, 0}, {23, 10}, {25, 0}, {27, 10}}, 1, surface::clBlack);
    expected.path({{25, 400}, {425, 400}, {415, 397}, {425, 400}, {415, 403}}, 1, surface::clBlack);
    const auto write = [&](QPoint at, const QString& text) {
        surface::Bitmap alone(1, 1);
        alone.canvas().font = board.font;
        const QSize size(alone.canvas().textWidth(text), alone.canvas().textHeight(text));
        alone.setSize(size.width(), size.height());
        alone.canvas().textOut(0, 0, text);
        expected.stamp(
            at, [&alone](int x, int y) { return alone.canvas().pixel(x, y); }, size);
    };
    write({6, 392}, QStringLiteral("0"));
    for (int j = 1; j <= 15; ++j) {
        expected.line({25, 400 - 25 * j}, {425, 400 - 25 * j}, 1, surface::clBlack);
        write({6, 392 - 25 * j}, QString::number(j));
    }
    for (int j = 1; j <= 15; ++j) {
        expected.line({25 + 25 * j, 400}, {25 + 25 * j, 0}, 1, surface::clBlack);
        write({20 + 25 * j, 402}, QString::number(j));
    }
    EXPECT_TRUE(testsupport::samePixels(expected, [](int x, int y) { return Form1->Image1->canvas().pixel(x, y); }));
}

TEST_F(BoardTest, EveryDrawingStartsFromAnEmptyBoardAndLeavesTheBoardsPens) {
    SETKA();
    const QImage empty = Form1->Image1->picture().toImage();
    surface::Canvas& canvas = Form1->Image1->canvas();
    canvas.brush.color = surface::clRed;
    canvas.fillRect(0, 0, 300, 300);
    canvas.pen = {surface::clGreen, 3};
    canvas.font.setSize(8);
    SETKA();
    EXPECT_EQ(Form1->Image1->picture().toImage(), empty);
    EXPECT_EQ(canvas.pen.color, surface::clBlack);
    EXPECT_EQ(canvas.pen.width, 1);
    EXPECT_EQ(canvas.brush.color, surface::clWhite);
    EXPECT_EQ(canvas.font.height, 16) << "12 points";
}

TEST_F(BoardTest, ConvertsTheTableToPixelPositions) {
    struct Row {
        std::int32_t x, y, a, b;
    };
    const std::vector<Row> rows{
        {0, 0, 25, 400},  {3, 4, 100, 300},  {16, 16, 425, 0},   {-1, 7, -1, -1},  // x = -1 is a break
        {-1, -1, -1, -1}, {5, -1, 150, 425}, {20, -3, 525, 475},                   // off the board, not clamped
    };
    Game.A.fill(77);
    Game.B.fill(77);
    Game.N = static_cast<int>(rows.size());
    for (int i = 1; i <= Game.N; ++i) {
        Game.X[i] = rows[i - 1].x;
        Game.Y[i] = rows[i - 1].y;
    }
    SETKA();
    for (int i = 1; i <= Game.N; ++i) {
        EXPECT_EQ(Game.A[i], rows[i - 1].a) << "entry " << i;
        EXPECT_EQ(Game.B[i], rows[i - 1].b) << "entry " << i;
    }
    EXPECT_EQ(Game.A[Game.N + 1], 77) << "entries above N are left alone";
    EXPECT_EQ(Game.B[kMaxEntries], 77);
}

TEST_F(BoardTest, WithNoLevelTheBoardIsDrawnAndThePixelTableLeftAlone) {
    Game.A.fill(77);
    SETKA();
    EXPECT_EQ(Game.A[1], 77);
    EXPECT_EQ(boardPixel(25, 200), surface::clBlack);
}

}  // namespace
}  // namespace pointquest::testing
