// The image control keeps what is drawn on it in a bitmap made at its size on first
// use, and shows it also while disabled.
#include <gtest/gtest.h>

#include <QImage>

#include "surface/image.h"

namespace surface {
namespace {

TEST(ImageTest, KeepsItsDrawingInABitmapMadeAtItsSizeOnFirstUse) {
    QWidget window;
    Image board(&window, QStringLiteral("Image1"));
    board.setGeometry(10, 10, 60, 40);
    window.show();
    EXPECT_FALSE(board.hasPicture());

    Canvas& canvas = board.canvas();
    EXPECT_EQ(board.picture().width(), 60);
    EXPECT_EQ(board.picture().height(), 40);
    EXPECT_EQ(canvas.pixel(59, 39), clWhite);
    canvas.brush.color = clGreen;
    canvas.fillRect(5, 5, 10, 10);
    EXPECT_EQ(board.canvas().pixel(7, 7), clGreen);  // kept, not made anew

    board.setEnabled(false);
    const QImage shown = board.grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(7, 7)), QColor(0, 128, 0));
    EXPECT_EQ(QColor(shown.pixel(30, 30)), QColor(Qt::white));
}

}  // namespace
}  // namespace surface
