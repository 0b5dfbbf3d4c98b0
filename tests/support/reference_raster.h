#pragma once
// Reference pictures for the drawings whose every pixel is fixed, made from their
// coordinates by a rule of this file's own and not by the drawing code: a line
// steps along its longer axis and rounds the shorter one (a half away from the
// start), covering its start pixel
// and stopping short of its end; a pen w wide stamps a w x w square at every pixel
// of the path, its top-left corner w / 2 up and left of the pixel. Texts are copied
// in as boxes ready made, their glyphs being the fonts' business.
#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>

namespace testsupport {

class ReferenceRaster {
public:
    ReferenceRaster(int width, int height, std::uint32_t background) : width_(width), height_(height) {
        picture_ = QImage(width, height, QImage::Format_RGB32);
        picture_.fill(background);
    }

    std::uint32_t at(int x, int y) const { return picture_.pixel(x, y) & 0xFFFFFFu; }
    int width() const { return width_; }
    int height() const { return height_; }

    void fill(const QRect& r, std::uint32_t colour) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) set(x, y, colour);
    }

    // A connected pen path through the points, each segment drawn by the line rule.
    void path(std::initializer_list<QPoint> points, int width, std::uint32_t colour) {
        const QPoint* from = nullptr;
        for (const QPoint& to : points) {
            if (from) line(*from, to, width, colour);
            from = &to;
        }
    }

    void line(QPoint from, QPoint to, int width, std::uint32_t colour) {
        const int dx = to.x() - from.x(), dy = to.y() - from.y();
        const int steps = std::max(std::abs(dx), std::abs(dy));
        for (int t = 0; t < steps; ++t) {
            const int x = from.x() + static_cast<int>(std::lround(double(t) * dx / steps));
            const int y = from.y() + static_cast<int>(std::lround(double(t) * dy / steps));
            fill(QRect(x - width / 2, y - width / 2, width, width), colour);
        }
    }

    // A one-pixel frame of a box: the top row and left column in one colour, then
    // the bottom row and right column, corners included, in the other.
    void ring(const QRect& r, std::uint32_t topLeft, std::uint32_t bottomRight) {
        fill(QRect(r.left(), r.top(), r.width(), 1), topLeft);
        fill(QRect(r.left(), r.top(), 1, r.height()), topLeft);
        fill(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        fill(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    }

    // Copies a ready-made box (a text on its opaque background) with its top-left
    // corner at the given place.
    void stamp(QPoint at, const std::function<std::uint32_t(int, int)>& box, QSize size) {
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) set(at.x() + x, at.y() + y, box(x, y));
    }

private:
    void set(int x, int y, std::uint32_t colour) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) picture_.setPixel(x, y, 0xFF000000u | colour);
    }

    int width_, height_;
    QImage picture_;
};

// Compares a drawing with its reference pixel for pixel, skipping what `skip`
// leaves out, and names the first few pixels that differ.
inline ::testing::AssertionResult samePixels(
    const ReferenceRaster& expected, const std::function<std::uint32_t(int, int)>& actual,
    const std::function<bool(int, int)>& skip = [](int, int) { return false; }) {
    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            if (skip(x, y) || (actual(x, y) & 0xFFFFFFu) == expected.at(x, y)) continue;
            if (++differing <= 8)
                first << " (" << x << "," << y << "): 0x" << std::hex << (actual(x, y) & 0xFFFFFFu) << " not 0x"
                      << expected.at(x, y) << std::dec << ";";
        }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ from the reference:" << first.str();
}

}  // namespace testsupport
