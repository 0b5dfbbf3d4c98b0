#include "surface/pixel_surface.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace surface {

namespace {
// Buffers of pictures that are no longer used, kept for the next picture of their
// size: a copy of the work area is made at nearly every click, and a fresh buffer
// that large comes from the system page by page, whose faults cost more than the
// copy. Small buffers come cheaply from the heap and are not kept.
// QImage's own sharing (Format_RGB32, detached on the first write) gives the same
// pixels and passes every test, but without spare buffers it was measured slower:
// copying the whole work area 32.4-34.6 us of CPU against 29.5-31.5 us here, a
// click that places a joined point 33.5-37.9 us against 33.0-34.6 us (medians of 5,
// three interleaved rounds of surface_canvas_bench and gridstudio_handlers_bench).
class SpareBuffers {
public:
    std::uint32_t* take(std::size_t count) {
        if (count >= kLeastKept) {
            const std::lock_guard lock(mutex_);
            for (auto it = spare_.begin(); it != spare_.end(); ++it)
                if (it->first == count) {
                    std::uint32_t* const pixels = it->second;
                    spare_.erase(it);
                    return pixels;
                }
        }
        return new std::uint32_t[count];
    }
    void give(std::size_t count, std::uint32_t* pixels) {
        if (count >= kLeastKept) {
            const std::lock_guard lock(mutex_);
            if (spare_.size() < kMostKept) {
                spare_.emplace_back(count, pixels);
                return;
            }
        }
        delete[] pixels;
    }

private:
    static constexpr std::size_t kLeastKept = 64 * 1024;
    static constexpr std::size_t kMostKept = 2;
    std::mutex mutex_;
    std::vector<std::pair<std::size_t, std::uint32_t*>> spare_;
};

// Never destroyed, so that pictures kept in other statics can still be released at
// exit; the spare buffers stay reachable from here until then.
SpareBuffers& spareBuffers() {
    static SpareBuffers* const spares = new SpareBuffers;
    return *spares;
}
}  // namespace

PixelSurface::Buffer PixelSurface::allocate() const {
    const std::size_t n = std::max<std::size_t>(count(), 1);
    return Buffer(spareBuffers().take(n), [n](std::uint32_t* pixels) { spareBuffers().give(n, pixels); });
}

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

void PixelSurface::detachSlow() {
    Buffer own = allocate();
    std::copy(data_, data_ + count(), own.get());
    adopt(std::move(own));
}

QImage PixelSurface::image() {
    if (empty()) return {};
    detach();
    return QImage(reinterpret_cast<uchar*>(data_), width_, height_, width_ * 4, QImage::Format_RGB32);
}

const QImage PixelSurface::image() const {
    if (empty()) return {};
    return QImage(reinterpret_cast<const uchar*>(data_), width_, height_, width_ * 4, QImage::Format_RGB32);
}

void PixelSurface::assign(const PixelSurface& other) {
    width_ = other.width_;
    height_ = other.height_;
    adopt(other.pixels_);
    changed(bounds());
}

}  // namespace surface
