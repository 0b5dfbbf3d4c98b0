#include "surface/canvas.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace surface {
namespace {

QFont makeQtFont(const Font& f) {
    QFont q(f.family);
    q.setPixelSize(std::max(1, f.height));
    q.setBold(f.bold);
    // Exact colours matter more than smooth glyphs: fills and pixel reads compare
    // colours exactly, so text must not leave blended pixels behind.
    q.setStyleStrategy(QFont::NoAntialias);
    // Qt leaves glyphs unhinted once the screen is zoomed; the picture is drawn at
    // 1x, so its glyphs are hinted as they are at 1x (lightly, the way the fonts
    // are set up), whatever the zoom.
    q.setHintingPreference(QFont::PreferVerticalHinting);
    return q;
}

QRect boxOf(int x1, int y1, int x2, int y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    return {QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)};  // box rule: right/bottom excluded
}

}  // namespace

const QFont& Canvas::qtFont() const {
    const FontKey key{font.family, font.height, font.bold};
    if (fontKey_ != key) {
        fontKey_ = key;
        qtFont_ = makeQtFont(font);
        metrics_.emplace(qtFont_);
    }
    return qtFont_;
}

const QFontMetrics& Canvas::metrics() const {
    qtFont();
    return *metrics_;
}

void Canvas::changed(const QRect& r) {
    if (target_) target_->changed(r.intersected(target_->bounds()));
}

void Canvas::fillSpan(int y, int x1, int x2, TColor c) {
    if (!target_ || y < 0 || y >= target_->height()) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, target_->width() - 1);
    if (x1 > x2) return;
    std::uint32_t* first = target_->row(y) + x1;
    const std::size_t n = static_cast<std::size_t>(x2 - x1 + 1);
    // Long spans (clears, fills) are written by doubling copies, which run at
    // memcpy speed where a plain store loop would not be vectorised.
    std::size_t done = std::min<std::size_t>(n, 16);
    std::fill(first, first + done, PixelSurface::stored(c));
    while (done < n) {
        const std::size_t step = std::min(done, n - done);
        std::memcpy(first + done, first, step * sizeof(std::uint32_t));
        done += step;
    }
}

void Canvas::lineTo(int x, int y) {
    const QPoint from = pos_;
    pos_ = {x, y};
    if (!target_) return;
    int x0 = from.x() + origin_.x(), y0 = from.y() + origin_.y();
    const int x1 = x + origin_.x(), y1 = y + origin_.y();
    const int w = std::max(1, pen.width);
    const int lo = -(w / 2);
    if ((x0 == x1) != (y0 == y1)) {
        // Grid and axis lines: the stamps of a straight run make one rectangle, which
        // is filled row by row instead of pixel by pixel.
        const int left = x0 == x1 ? x0 : std::min(x0, x1 + (x1 < x0 ? 1 : 0));
        const int right = x0 == x1 ? x0 : std::max(x0, x1 - (x1 > x0 ? 1 : 0));
        const int top = y0 == y1 ? y0 : std::min(y0, y1 + (y1 < y0 ? 1 : 0));
        const int bottom = y0 == y1 ? y0 : std::max(y0, y1 - (y1 > y0 ? 1 : 0));
        const QRect run = QRect(QPoint(left + lo, top + lo), QPoint(right + lo + w - 1, bottom + lo + w - 1))
                              .intersected(target_->bounds());
        if (run.width() <= 4) {  // a vertical run: walk down the columns directly
            const std::uint32_t value = PixelSurface::stored(pen.color);
            const int stride = target_->width();
            for (int col = run.left(); col <= run.right(); ++col) {
                std::uint32_t* p = target_->row(run.top()) + col;
                for (int row = run.top(); row <= run.bottom(); ++row, p += stride) *p = value;
            }
        } else {
            for (int row = run.top(); row <= run.bottom(); ++row) fillSpan(row, run.left(), run.right(), pen.color);
        }
        changed(QRect(QPoint(left + lo, top + lo), QPoint(right + lo + w - 1, bottom + lo + w - 1)));
        return;
    }
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    // A wide pen stamps a square at every pixel of the path. The stamps that cover one
    // row come from a run of path pixels next to each other, so together they make one
    // span: each row is filled once from its span instead of stamp by stamp.
    // Only rows on the surface get a span, so that a line reaching far off the surface
    // costs no memory for the rows it cannot draw on.
    const int firstRow = std::max(std::min(y0, y1) + lo, 0);
    const int lastRow = std::min(std::max(y0, y1) + lo + w - 1, target_->height() - 1);
    std::vector<std::pair<int, int>> spans;
    if (w > 1 && firstRow <= lastRow)
        spans.assign(static_cast<std::size_t>(lastRow - firstRow + 1), {INT_MAX, INT_MIN});
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {  // the end pixel itself is not drawn
        if (w == 1) {
            target_->setPixel(x0, y0, pen.color);
        } else {
            for (int row = std::max(y0 + lo, firstRow); row <= std::min(y0 + lo + w - 1, lastRow); ++row) {
                auto& span = spans[static_cast<std::size_t>(row - firstRow)];
                span.first = std::min(span.first, x0 + lo);
                span.second = std::max(span.second, x0 + lo + w - 1);
            }
        }
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    for (std::size_t r = 0; r < spans.size(); ++r)
        if (spans[r].first <= spans[r].second)
            fillSpan(firstRow + static_cast<int>(r), spans[r].first, spans[r].second, pen.color);
    changed(QRect(QPoint(std::min(from.x(), x), std::min(from.y(), y)) + origin_,
                  QPoint(std::max(from.x(), x), std::max(from.y(), y)) + origin_)
                .adjusted(-w, -w, w, w));
}

void Canvas::ellipse(int x1, int y1, int x2, int y2) {
    if (!target_) return;
    const QRect box = boxOf(x1, y1, x2, y2).translated(origin_);
    if (box.isEmpty()) return;
    const double cx = box.left() + box.width() / 2.0, cy = box.top() + box.height() / 2.0;
    const double a = box.width() / 2.0, b = box.height() / 2.0;
    const int w = std::max(1, pen.width);
    const double ia = a - w, ib = b - w;
    // Half-width of an ellipse's span on a pixel row, or -1 when the row misses it.
    auto halfSpan = [cy](double ra, double rb, int row) {
        if (ra <= 0 || rb <= 0) return -1.0;
        const double t = (row + 0.5 - cy) / rb;
        return t * t <= 1.0 ? ra * std::sqrt(1.0 - t * t) : -1.0;
    };
    auto first = [cx](double h) { return static_cast<int>(std::ceil(cx - h - 0.5)); };
    auto last = [cx](double h) { return static_cast<int>(std::floor(cx + h - 0.5)); };
    for (int row = box.top(); row <= box.bottom(); ++row) {
        const double outer = halfSpan(a, b, row);
        if (outer < 0) continue;
        const int ox1 = first(outer), ox2 = last(outer);
        const double inner = halfSpan(ia, ib, row);
        if (inner < 0) {
            fillSpan(row, ox1, ox2, pen.color);
            continue;
        }
        const int ix1 = first(inner), ix2 = last(inner);
        fillSpan(row, ox1, ix1 - 1, pen.color);
        fillSpan(row, ix1, ix2, brush.color);
        fillSpan(row, ix2 + 1, ox2, pen.color);
    }
    changed(box);
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
    if (!target_) return;
    const QRect box = boxOf(x1, y1, x2, y2).translated(origin_);
    if (box.isEmpty()) return;
    const int w = std::max(1, pen.width);
    for (int row = box.top(); row <= box.bottom(); ++row) {
        if (row < box.top() + w || row > box.bottom() - w) {
            fillSpan(row, box.left(), box.right(), pen.color);
        } else {
            fillSpan(row, box.left(), box.left() + w - 1, pen.color);
            fillSpan(row, box.left() + w, box.right() - w, brush.color);
            fillSpan(row, box.right() - w + 1, box.right(), pen.color);
        }
    }
    changed(box);
}

void Canvas::fillRect(int x1, int y1, int x2, int y2) {
    if (!target_) return;
    const QRect box = boxOf(x1, y1, x2, y2).translated(origin_);
    for (int row = box.top(); row <= box.bottom(); ++row) fillSpan(row, box.left(), box.right(), brush.color);
    changed(box);
}

void Canvas::floodFill(int x, int y, TColor c) {
    if (!target_) return;
    x += origin_.x();
    y += origin_.y();
    const std::uint32_t from = PixelSurface::stored(c), to = PixelSurface::stored(brush.color);
    if (!target_->contains(x, y) || target_->row(y)[x] != from || from == to) return;
    const int width = target_->width(), height = target_->height();
    int minX = x, maxX = x, minY = y, maxY = y;
    // Scan-line fill: each seed paints its whole run, then seeds the runs of
    // matching pixels directly above and below it. A seed remembers the run that
    // found it: that run is painted already, so its stretch of the row is not
    // scanned again.
    struct Run {
        int y, left, right;
    };
    struct Seed {
        QPoint at;
        Run finder;
    };
    std::vector<Seed> seeds{{{x, y}, {y, 0, -1}}};  // no run found the first seed
    const auto seedRuns = [&](int row, int x1, int x2, const Run& painted) {
        if (row < 0 || row >= height) return;
        const std::uint32_t* next = target_->row(row);
        for (int i = x1; i <= x2;) {
            while (i <= x2 && next[i] != from) ++i;
            if (i > x2) break;
            seeds.push_back({{i, row}, painted});
            while (i <= x2 && next[i] == from) ++i;
        }
    };
    while (!seeds.empty()) {
        const Seed s = seeds.back();
        seeds.pop_back();
        std::uint32_t* line = target_->row(s.at.y());
        if (line[s.at.x()] != from) continue;
        int left = s.at.x(), right = s.at.x();
        while (left > 0 && line[left - 1] == from) --left;
        while (right < width - 1 && line[right + 1] == from) ++right;
        fillSpan(s.at.y(), left, right, brush.color);
        minX = std::min(minX, left);
        maxX = std::max(maxX, right);
        minY = std::min(minY, s.at.y());
        maxY = std::max(maxY, s.at.y());
        const Run painted{s.at.y(), left, right};
        for (int row : {s.at.y() - 1, s.at.y() + 1}) {
            if (row != s.finder.y) {
                seedRuns(row, left, right, painted);
                continue;
            }
            seedRuns(row, left, std::min(right, s.finder.left - 1), painted);
            seedRuns(row, std::max(left, s.finder.right + 1), right, painted);
        }
    }
    changed(QRect(QPoint(minX, minY), QPoint(maxX, maxY)));
}

TColor Canvas::pixel(int x, int y) const {
    return target_ ? target_->pixel(x + origin_.x(), y + origin_.y()) : clInvalid;
}

void Canvas::setPixel(int x, int y, TColor c) {
    if (!target_) return;
    target_->setPixel(x + origin_.x(), y + origin_.y(), c);
    changed(QRect(x + origin_.x(), y + origin_.y(), 1, 1));
}

int Canvas::textWidth(const QString& text) const { return metrics().horizontalAdvance(text); }

int Canvas::textHeight(const QString&) const { return metrics().height(); }

const PixelSurface& Canvas::textBox(const QString& text) const {
    // The programs write the same few labels again and again (axis letters, scale
    // numbers, board labels): each opaque text box is rasterised once and copied
    // from then on, which is much cheaper than setting up a painter every time.
    static QHash<QString, PixelSurface> boxes;
    const QString key = QStringLiteral("%1\x1F%2\x1F%3\x1F%4\x1F%5\x1F%6")
                            .arg(text, font.family)
                            .arg(font.height)
                            .arg(font.bold)
                            .arg(font.color)
                            .arg(brush.color);
    if (auto found = boxes.constFind(key); found != boxes.constEnd()) return *found;
    if (boxes.size() >= 512) boxes.clear();
    const QFontMetrics& m = metrics();
    PixelSurface box(m.horizontalAdvance(text), m.height(), brush.color);
    if (!box.empty()) {
        QImage image = box.image();
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(qtFont());
        painter.setPen(QColor::fromRgb(toQRgb(font.color)));
        painter.drawText(0, m.ascent(), text);
    }
    return *boxes.insert(key, std::move(box));
}

void Canvas::textOut(int x, int y, const QString& text) {
    const int w = metrics().horizontalAdvance(text);
    pos_ = {x + w, y};
    if (!target_ || target_->empty()) return;
    const PixelSurface& box = textBox(text);
    const Canvas source(const_cast<PixelSurface*>(&box));  // only read from
    copyRect(QRect(x, y, box.width(), box.height()), source, box.bounds());
}

void Canvas::copyRect(const QRect& destRect, const Canvas& source, const QRect& sourceRect) {
    if (!target_ || !source.target_) return;
    const QRect dst = destRect.translated(origin_);
    const QRect src = sourceRect.translated(source.origin_);
    const int w = std::min(dst.width(), src.width()), h = std::min(dst.height(), src.height());
    const PixelSurface& from = *source.target_;
    // A copy of a whole surface onto a whole surface of its size takes no time: the
    // two share their pixels until either is drawn on.
    if (&from != target_ && QRect(dst.topLeft(), QSize(w, h)).contains(target_->bounds()) &&
        QRect(src.topLeft(), QSize(w, h)).contains(from.bounds()) && from.bounds().size() == target_->bounds().size()) {
        target_->assign(from);
        return;
    }
    for (int row = 0; row < h; ++row) {
        const int sy = src.top() + row, dy = dst.top() + row;
        if (sy < 0 || sy >= from.height() || dy < 0 || dy >= target_->height()) continue;
        // Clip the run on both surfaces at once.
        int sx = src.left(), dx = dst.left(), n = w;
        if (sx < 0) {
            dx -= sx;
            n += sx;
            sx = 0;
        }
        if (dx < 0) {
            sx -= dx;
            n += dx;
            dx = 0;
        }
        n = std::min({n, from.width() - sx, target_->width() - dx});
        if (n <= 0) continue;
        std::memmove(target_->row(dy) + dx, from.row(sy) + sx, static_cast<std::size_t>(n) * 4);
    }
    changed(QRect(dst.topLeft(), QSize(w, h)));
}

}  // namespace surface
