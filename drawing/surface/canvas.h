#pragma once
// A drawing canvas over a PixelSurface: pen, solid brush, font and a current
// position that persist between calls, and the raster operations both programs use.
// Every shape follows the box rule (right and bottom edges excluded) and every
// width-1 line covers its start pixel and stops short of its end pixel.
#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>

#include "surface/color.h"
#include "surface/pixel_surface.h"

namespace surface {

struct Pen {
    TColor color = clBlack;
    int width = 1;
};

struct Brush {
    TColor color = clWhite;
};

struct Font {
    QString family = QStringLiteral("MS Sans Serif");
    int height = 11;  // character height in pixels
    TColor color = clBlack;
    bool bold = false;
    // Sizes in points are taken at 96 dots per inch: 12 points are 16 pixels.
    void setSize(int points) { height = (points * 96 + 36) / 72; }
};

class Canvas {
public:
    explicit Canvas(PixelSurface* target = nullptr) : target_(target) {}

    void setTarget(PixelSurface* target) { target_ = target; }
    PixelSurface* target() const { return target_; }
    // Drawing coordinates are shifted by this offset before they reach the surface:
    // a window's canvas reaches a child's pixels this way.
    void setOrigin(QPoint offset) { origin_ = offset; }

    Pen pen;
    Brush brush;
    Font font;

    QPoint penPos() const { return pos_; }
    void moveTo(int x, int y) { pos_ = {x, y}; }
    void lineTo(int x, int y);
    void ellipse(int x1, int y1, int x2, int y2);
    void rectangle(int x1, int y1, int x2, int y2);
    void fillRect(int x1, int y1, int x2, int y2);
    // Repaints with the brush every pixel of exactly colour c that is joined to
    // (x, y) through horizontal and vertical neighbours.
    void floodFill(int x, int y, TColor c);
    TColor pixel(int x, int y) const;
    void setPixel(int x, int y, TColor c);
    void textOut(int x, int y, const QString& text);
    int textWidth(const QString& text) const;
    int textHeight(const QString& text) const;
    // Copies the pixels of sourceRect of source 1:1 onto destRect (same size).
    void copyRect(const QRect& destRect, const Canvas& source, const QRect& sourceRect);

private:
    void fillSpan(int y, int x1, int x2, TColor c);  // inclusive span, surface coordinates
    void changed(const QRect& r);
    // The Qt font for the current font settings, made again only when they change:
    // fonts and their metrics are costly to set up for every label.
    const QFont& qtFont() const;
    const QFontMetrics& metrics() const;
    // The opaque box of a text in the current font and brush, ready to copy.
    const PixelSurface& textBox(const QString& text) const;

    struct FontKey {
        QString family;
        int height;
        bool bold;
        bool operator==(const FontKey&) const = default;
    };
    mutable std::optional<FontKey> fontKey_;
    mutable QFont qtFont_;
    mutable std::optional<QFontMetrics> metrics_;

    PixelSurface* target_;
    QPoint origin_{0, 0};
    QPoint pos_{0, 0};
};

}  // namespace surface
