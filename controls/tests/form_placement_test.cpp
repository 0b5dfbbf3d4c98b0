// Where a window goes on a screen too small for it at its place.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "surface/form.h"

namespace surface {
namespace {

// Checks the placement rule twice: first as plain arithmetic on rectangles through placeWithin,
// then on real forms that are shown and asked where they ended up. An axis that fits is left
// alone, and one that sticks out moves by the overhang only.
TEST(FormPlacement, AWindowMovesJustEnoughToLieOnTheScreen) {
    const QRect screen(0, 0, 1024, 768);
    // In the second case the right edge is 453 + 619 = 1072, 48 too far, so x becomes 405; the
    // bottom is 794, 26 too far, so y becomes 8.
    const struct {
        const char* what;
        QRect window;
        QPoint placed;
    } cases[] = {
        {"fits: stays", {300, 34, 619, 620}, {300, 34}},
        {"sticks out at the right and the bottom", {453, 34, 619, 760}, {405, 8}},
        {"sticks out at the left and the top", {-20, -5, 300, 200}, {0, 0}},
        {"wider than the screen: its left edge on screen", {100, 50, 1100, 300}, {0, 50}},
        {"the studio centred on 800 × 600", {0, -14, 800, 628}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(placeWithin(c.window, screen), c.placed);
    }
    EXPECT_EQ(placeWithin({900, 700, 300, 200}, {1024, 0, 800, 600}), QPoint(1024, 400)) << "a second screen";
}

TEST(FormPlacement, AShownWindowLiesOnTheScreenAndKeepsItsPlaceWhereItFits) {
    const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
    Form fits(QStringLiteral("fits"));
    fits.setClientSize(200, 100);
    fits.setPosition(desk.x() + 10, desk.y() + 10);
    Form off(QStringLiteral("off"));
    off.setClientSize(200, 100);
    off.setPosition(desk.right() - 50, desk.bottom() - 20);
    for (Form* form : {&fits, &off}) {
        form->show();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(fits.pos(), desk.topLeft() + QPoint(10, 10));
    EXPECT_TRUE(desk.contains(off.frameGeometry())) << "the whole window is on the screen";
    // Frame and desktop share their bottom right corner, so neither axis was moved too far.
    EXPECT_EQ(off.frameGeometry().bottomRight(), desk.bottomRight()) << "moved no further than needed";
}

}  // namespace
}  // namespace surface
