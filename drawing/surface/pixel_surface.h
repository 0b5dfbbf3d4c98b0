#pragma once
// A true-colour pixel buffer. Pixels are stored as 0xFFRRGGBB, QImage::Format_RGB32,
// so Qt rasterises text into the very same memory without any conversion of ours,
// and a window shows the pixels by a plain copy: a picture in another order would
// be converted row by row at every repaint, a large one on helper threads that the
// first repaint starts.
// Copies share their pixels until one of them is written to, as bitmaps of the
// platform do: keeping a copy of the work area after every click costs one copy.
#include <QImage>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "surface/color.h"

namespace surface {

class PixelSurface {
public:
    PixelSurface() = default;
    PixelSurface(int width, int height, TColor fill = clWhite) { resize(width, height, fill); }

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    QRect bounds() const { return {0, 0, width_, height_}; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    void resize(int width, int height, TColor fill = clWhite);

    // Unchecked access for the raster code; callers clip first. Writing access
    // takes the pixels for this surface alone first.
    std::uint32_t* row(int y) {
        detach();
        return data_ + static_cast<std::size_t>(y) * width_;
    }
    const std::uint32_t* row(int y) const { return data_ + static_cast<std::size_t>(y) * width_; }
    static std::uint32_t stored(TColor c) { return toQRgb(c); }
    static TColor colorOf(std::uint32_t p) { return fromQRgb(p); }

    TColor pixel(int x, int y) const { return contains(x, y) ? colorOf(row(y)[x]) : clInvalid; }
    void setPixel(int x, int y, TColor c) {
        if (contains(x, y)) row(y)[x] = stored(c);
    }

    // A QImage that shares this buffer; valid until the next resize.
    QImage image();
    const QImage image() const;

    // Copies everything (size and pixels) from another surface.
    void assign(const PixelSurface& other);

    // Called after every drawing operation with the rectangle that changed, so that a
    // widget showing the buffer can schedule a repaint.
    std::function<void(const QRect&)> onChanged;
    void changed(const QRect& r) {
        if (onChanged) onChanged(r);
    }

private:
    void detach() {
        if (pixels_.use_count() > 1) detachSlow();
    }
    void detachSlow();
    using Buffer = std::shared_ptr<std::uint32_t[]>;
    std::size_t count() const { return static_cast<std::size_t>(width_) * height_; }
    Buffer allocate() const;
    void adopt(Buffer pixels);

    int width_ = 0;
    int height_ = 0;
    Buffer pixels_;
    std::uint32_t* data_ = nullptr;
};

}  // namespace surface
