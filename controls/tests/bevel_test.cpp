// Bevel boxes and panels are drawn as one-pixel rings: a raised ring light at the
// top and left and dark at the bottom and right, a lowered ring the other way round.
#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>
#include <vector>

#include "surface/controls.h"

namespace surface {
namespace {

struct RingPixel {
    const char* what;
    QPoint at;  // negative coordinates count from the right or bottom edge
    QPalette::ColorRole role;
};

QColor pixelOf(const QImage& picture, QPoint at) {
    const int x = at.x() < 0 ? picture.width() + at.x() : at.x();
    const int y = at.y() < 0 ? picture.height() + at.y() : at.y();
    return picture.pixelColor(x, y);
}

template <typename Control>
void expectRings(const std::vector<RingPixel>& pixels) {
    QWidget window;
    window.resize(200, 200);
    auto* control = new Control(&window, QStringLiteral("Control"));
    control->setGeometry(10, 10, 60, 40);
    const QImage picture = control->grab().toImage();
    for (const RingPixel& p : pixels)
        EXPECT_EQ(pixelOf(picture, p.at).rgb(), control->palette().color(p.role).rgb()) << p.what;
}

TEST(BevelTest, ABevelBoxIsOneRaisedRing) {
    expectRings<Bevel>({{"top", {30, 0}, QPalette::Light},
                        {"left", {0, 20}, QPalette::Light},
                        {"bottom", {30, -1}, QPalette::Dark},
                        {"right", {-1, 20}, QPalette::Dark},
                        {"inside the top, no second line", {30, 1}, QPalette::Window},
                        {"inside the left, no second line", {1, 20}, QPalette::Window}});
}

TEST(BevelTest, APanelHasALoweredOuterAndARaisedInnerRing) {
    expectRings<Panel>({{"outer top", {30, 0}, QPalette::Dark},
                        {"outer left", {0, 20}, QPalette::Dark},
                        {"outer bottom", {30, -1}, QPalette::Light},
                        {"outer right", {-1, 20}, QPalette::Light},
                        {"inner top", {30, 1}, QPalette::Light},
                        {"inner left", {1, 20}, QPalette::Light},
                        {"inner bottom", {30, -2}, QPalette::Dark},
                        {"inner right", {-2, 20}, QPalette::Dark}});
}

}  // namespace
}  // namespace surface
