#pragma once
// A free bitmap: it starts empty (no pixels), gets a size when asked, and can be
// copied and written as a Windows BMP file.
#include <QImage>
#include <QString>

#include "surface/canvas.h"
#include "surface/pixel_surface.h"

namespace surface {

class Bitmap {
public:
    Bitmap() : canvas_(&pixels_) {}
    Bitmap(int width, int height, TColor fill = clWhite) : Bitmap() { setSize(width, height, fill); }
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    bool empty() const { return pixels_.empty(); }
    int width() const { return pixels_.width(); }
    int height() const { return pixels_.height(); }
    void setSize(int width, int height, TColor fill = clWhite) { pixels_.resize(width, height, fill); }

    Canvas& canvas() { return canvas_; }
    const Canvas& canvas() const { return canvas_; }
    PixelSurface& pixels() { return pixels_; }
    const PixelSurface& pixels() const { return pixels_; }

    // Becomes a copy of other: its size and every pixel.
    void assign(const Bitmap& other) { pixels_.assign(other.pixels_); }

    // A detached copy in Qt's own pixel order.
    QImage toImage() const;

    // Writes the picture as a Windows BMP file, creating the file or replacing a
    // regular file of that name (replaceRegularFile). An empty bitmap writes an
    // empty file. Throws surface::Error ("Cannot create file <name>") when the file
    // cannot be written or the name is no regular file.
    void saveToFile(const QString& fileName) const;

private:
    PixelSurface pixels_;
    Canvas canvas_;
};

}  // namespace surface
