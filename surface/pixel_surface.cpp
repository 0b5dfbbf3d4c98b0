#include "surface/pixel_surface.h"

#include <QtEndian>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "pixels are stored as RGBX8888 bytes read as 0xFFBBGGRR");

namespace surface {

void PixelSurface::resize(int width, int height, TColor fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<std::size_t>(width_) * height_, stored(fill));
    changed(bounds());
}

QImage PixelSurface::image() {
    if (empty()) return {};
    return QImage(reinterpret_cast<uchar*>(pixels_.data()), width_, height_, width_ * 4,
                  QImage::Format_RGBX8888);
}

const QImage PixelSurface::image() const {
    if (empty()) return {};
    return QImage(reinterpret_cast<const uchar*>(pixels_.data()), width_, height_, width_ * 4,
                  QImage::Format_RGBX8888);
}

void PixelSurface::assign(const PixelSurface& other) {
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    changed(bounds());
}

}  // namespace surface
