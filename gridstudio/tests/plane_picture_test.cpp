// The drawings whose every pixel is fixed, compared pixel for pixel with pictures
// made from their coordinates: the empty plane, the plane with its scale, and the
// About window's panel. A drawing one pixel off fails here.
#include <QImage>

#include "studio_fixture.h"
#include "tests/support/reference_raster.h"

namespace gridstudio::testing {
namespace {

using namespace surface;
using testsupport::ReferenceRaster;
using testsupport::samePixels;

// A text as the work area writes it: in the given colour on an opaque box of the
// button-face colour, in the work area's font.
void writeText(ReferenceRaster& picture, const Canvas& workArea, QPoint at, const QString& text, TColor colour) {
    PixelSurface box(1, 1);
    Canvas writer(&box);
    writer.font = workArea.font;
    writer.font.color = colour;
    writer.brush.color = clBtnFace;
    const QSize size(writer.textWidth(text), writer.textHeight(text));
    box.resize(size.width(), size.height(), clWhite);
    writer.textOut(0, 0, text);
    picture.stamp(
        at, [&box](int x, int y) { return box.pixel(x, y); }, size);
}

// Gray grid lines every 12 pixels, the two axes two pixels wide with their arrow
// heads (the vertical one starting below the bottom edge), the letters, and a tick
// 3 pixels either side of each axis at every unit.
ReferenceRaster emptyPlane(const Canvas& workArea) {
    ReferenceRaster plane(505, 481, clBtnFace);
    for (int column = 0; column <= 504; column += 12) plane.line({column, 0}, {column, 480}, 1, clGray);
    for (int row = 0; row <= 480; row += 12) plane.line({0, row}, {504, row}, 1, clGray);
    plane.path({{252, 490}, {252, 0}, {250, 7}, {254, 7}, {252, 0}}, 2, clBlack);
    plane.path({{0, 240}, {504, 240}, {497, 238}, {497, 242}, {504, 240}}, 2, clBlack);
    writeText(plane, workArea, {240, 3}, QStringLiteral("Y"), clBlack);
    writeText(plane, workArea, {492, 244}, QStringLiteral("X"), clBlack);
    for (int i = 0; i <= 40; ++i) {
        plane.line({12 + 12 * i, 237}, {12 + 12 * i, 243}, 1, clBlack);
        plane.line({249, 12 * i}, {255, 12 * i}, 1, clBlack);
    }
    return plane;
}

auto workAreaPixels(const TForm1* form) {
    return [&pixels = form->PaintBox1->pixels()](int x, int y) { return pixels.pixel(x, y); };
}

TEST_F(StudioTest, TheEmptyPlaneIsDrawnPixelForPixel) {
    const ReferenceRaster plane = emptyPlane(form->PaintBox1->canvas());
    EXPECT_TRUE(samePixels(plane, workAreaPixels(form))) << "at start";

    // A clear after drawing and painting leaves nothing of them behind, on the work
    // area or in the picture that a repaint brings back.
    form->RadioGroup2->setItemIndex(1);
    form->RadioGroup3->setItemIndex(1);
    form->ColorGrid1->setForegroundIndex(9);
    press(100, 100);
    press(497, 470);
    form->RadioGroup1->setItemIndex(1);
    press(30, 30);
    form->Button3Click();
    EXPECT_TRUE(samePixels(plane, workAreaPixels(form))) << "after a clear";
    EXPECT_TRUE(samePixels(plane, [this](int x, int y) { return kept(x, y); })) << "kept after a clear";
}

TEST_F(StudioTest, TheScaleIsWrittenPixelForPixel) {
    // Top-left corners of the numbers below the horizontal axis and left of the
    // vertical one; 20 is written on neither, -20 and 0 not on the vertical axis.
    struct Label {
        int n;
        QPoint horizontal, vertical;
    } const labels[] = {
        {-20, {3, 241}, {}},          {-18, {27, 241}, {233, 450}}, {-16, {51, 241}, {233, 426}},
        {-14, {75, 241}, {233, 402}}, {-12, {99, 241}, {233, 378}}, {-10, {123, 241}, {233, 354}},
        {-8, {150, 241}, {236, 330}}, {-6, {174, 241}, {236, 306}}, {-4, {198, 241}, {236, 282}},
        {-2, {222, 241}, {236, 258}}, {0, {243, 241}, {}},          {2, {273, 241}, {239, 210}},
        {4, {297, 241}, {239, 186}},  {6, {321, 241}, {239, 162}},  {8, {345, 241}, {239, 138}},
        {10, {366, 241}, {236, 114}}, {12, {390, 241}, {236, 90}},  {14, {414, 241}, {236, 66}},
        {16, {438, 241}, {236, 42}},  {18, {462, 241}, {236, 18}},
    };
    const Canvas& workArea = form->PaintBox1->canvas();
    ReferenceRaster plane = emptyPlane(workArea);
    for (const Label& l : labels) {
        writeText(plane, workArea, l.horizontal, QString::number(l.n), clBlack);
        if (!l.vertical.isNull()) writeText(plane, workArea, l.vertical, QString::number(l.n), clBlack);
    }
    form->CheckBox2->setChecked(true);
    EXPECT_TRUE(samePixels(plane, workAreaPixels(form)));
    EXPECT_TRUE(samePixels(plane, [this](int x, int y) { return kept(x, y); })) << "the scale is saved";
}

TEST_F(StudioTest, TheAboutWindowsPanelIsDrawnPixelForPixel) {
    // The panel's two rings, a lowered one outside a raised one, on the window's
    // colour; what the controls inside show is theirs, and left out.
    AboutBox->show();
    const QImage shown = AboutBox->client()->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(298, 213));
    const QPalette& colours = AboutBox->Panel1->palette();
    const auto rgb = [&colours](QPalette::ColorRole role) { return colours.color(role).rgb() & 0xFFFFFFu; };
    ReferenceRaster window(298, 213, rgb(QPalette::Window));
    window.ring({8, 8, 281, 161}, rgb(QPalette::Dark), rgb(QPalette::Light));
    window.ring({9, 9, 279, 159}, rgb(QPalette::Light), rgb(QPalette::Dark));
    const QRect controls[] = {
        QRect(12, 8, 53, 65).translated(8, 8),
        QRect(68, 16, 149, 13).translated(8, 8),
        AboutBox->Version->geometry().translated(8, 8),
        AboutBox->Authors->geometry().translated(8, 8),
        QRect(28, 108, 225, 45).translated(8, 8),
        QRect(216, 8, 53, 65).translated(8, 8),
        QRect(111, 180, 75, 25),
    };
    const auto insideAControl = [&controls](int x, int y) {
        for (const QRect& r : controls)
            if (r.contains(x, y)) return true;
        return false;
    };
    EXPECT_TRUE(samePixels(
        window, [&shown](int x, int y) { return shown.pixel(x, y); }, insideAControl));
}

}  // namespace
}  // namespace gridstudio::testing
