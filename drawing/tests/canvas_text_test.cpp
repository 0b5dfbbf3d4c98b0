// Text out: the text in the font colour on an opaque box in the brush colour, and
// the current position moved to the end of the text.
#include <gtest/gtest.h>

#include "surface/canvas.h"
#include "tests/support/pixel_probe.h"

namespace surface {
namespace {

// Writes text on a teal surface and compares what is painted with the size the canvas itself
// reports for that text. The box is found as everything no longer teal, so the brush and font
// colours must differ from it. The second test draws one letter at two sizes, each on a new
// surface, and compares the extents.
constexpr TColor kUnderneath = clTeal;

class TextOutTest : public ::testing::TestWithParam<QString> {
protected:
    PixelSurface pixels{120, 40, kUnderneath};
    Canvas canvas{&pixels};
};

TEST_P(TextOutTest, DrawsFontColourOnAnOpaqueBrushBoxAndMovesThePosition) {
    const QString text = GetParam();
    canvas.brush.color = clYellow;
    canvas.font.color = clRed;
    canvas.font.setSize(12);
    // Puts the position away from the text, so that the end position checked below can come only
    // from textOut.
    canvas.moveTo(0, 0);
    canvas.textOut(6, 4, text);

    // Measured with the font still set as it was for drawing; another size would give another box.
    const QRect box(6, 4, canvas.textWidth(text), canvas.textHeight(text));
    ASSERT_GT(box.width(), 0);
    EXPECT_EQ(canvas.penPos(), QPoint(6 + box.width(), 4));
    EXPECT_EQ(probe::extentOf(probe::pixelsNotOf(pixels, kUnderneath)), box);
    int glyphPixels = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const TColor c = pixels.pixel(x, y);
            // Exact colours only: text leaves no blended pixels behind.
            EXPECT_TRUE(c == clYellow || c == clRed) << x << ", " << y << ": " << std::hex << c;
            // Adds one for each red pixel; without this count a plain yellow box would pass.
            glyphPixels += c == clRed;
        }
    EXPECT_GT(glyphPixels, 0);
    EXPECT_EQ(pixels.pixel(box.left(), box.top()), clYellow);
}

INSTANTIATE_TEST_SUITE_P(Texts, TextOutTest,
                         ::testing::Values(QStringLiteral("12"), QStringLiteral("-20"), QStringLiteral("X"),
                                           QStringLiteral("Ошибка")));

TEST(TextOutFontTest, FontSizeTakesEffectForTheNextText) {
    const auto drawnSize = [](int points) {
        PixelSurface pixels(200, 60, kUnderneath);
        Canvas canvas(&pixels);
        canvas.font.setSize(points);
        canvas.textOut(0, 0, QStringLiteral("Y"));
        return probe::extentOf(probe::pixelsNotOf(pixels, kUnderneath)).size();
    };
    const QSize small = drawnSize(8), large = drawnSize(16);
    EXPECT_GT(large.width(), small.width());
    EXPECT_GT(large.height(), small.height());
}

}  // namespace
}  // namespace surface
