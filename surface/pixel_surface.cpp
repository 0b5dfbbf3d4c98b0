/*
 * Keeps pixels in a buffer that surfaces share until one needs its own. Assigning takes over the
 * other's buffer, and the writable image detaches first, while the const one reads in place.
 */
#include "surface/pixel_surface.h"

#include <QtEndian>
#include <algorithm>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "pixels are stored as RGBX8888 bytes read as 0xFFBBGGRR");

namespace surface {

void PixelSurface::adopt(Buffer pixels) {
    pixels_ = std::move(pixels);
    data_ = pixels_.get();
}

void PixelSurface::resize(int width, int height, TColor fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    adopt(allocate());
    std::fill(data_, data_ + count(), stored(fill));
    changed(bounds());
}

// Copies before adopting, since adopting lets go of the buffer that data_ points into.
void PixelSurface::detachSlow() {
    Buffer own = allocate();
    std::copy(data_, data_ + count(), own.get());
    adopt(std::move(own));
}

// The old pixels are not carried over, so the caller must write every one.
void PixelSurface::prepareOverwrite() {
    if (pixels_.use_count() > 1) adopt(allocate());
}

QImage PixelSurface::image() {
    if (empty()) return {};
    detach();
    // Wraps the buffer without copying, so the image must not outlive it.
    return QImage(reinterpret_cast<uchar*>(data_), width_, height_, width_ * 4, QImage::Format_RGBX8888);
}

const QImage PixelSurface::image() const {
    if (empty()) return {};
    return QImage(reinterpret_cast<const uchar*>(data_), width_, height_, width_ * 4, QImage::Format_RGBX8888);
}

void PixelSurface::assign(const PixelSurface& other) {
    width_ = other.width_;
    height_ = other.height_;
    adopt(other.pixels_);
    changed(bounds());
}

}  // namespace surface
