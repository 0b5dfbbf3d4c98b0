/*
 * Draws the basic colours as one picture and turns clicks and keys into the two choices. Painting
 * and hit testing share cellRect, so a click finds the cell that was drawn there. Both kinds of
 * input end in the index setters, which clamp, store, report the affected cells, repaint and raise
 * OnChange in that order. The keyboard cursor is separate from both choices: arrows move it
 * without choosing, and a click leaves it where it was.
 */
#include "surface/color_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "surface/accessibility.h"
#include "surface/errors.h"
#include "surface/node_cursor.h"
#include "surface/zoom.h"

namespace surface {

ColorGrid::ColorGrid(QWidget* parent, const QString& name) : QWidget(parent), Control(this) {
    setObjectName(name);
    setFocusPolicy(Qt::TabFocus);
}

static int clampIndex(int i) { return std::clamp(i, 0, 15); }

// The new index is stored before anything is told, so a handler of OnChange already reads it.
// Clamping comes before the comparison: 20 becomes 15, and raises nothing if 15 was already
// chosen.
void ColorGrid::setForegroundIndex(int index) {
    index = clampIndex(index);
    if (index == fg_) return;
    const int before = fg_;
    fg_ = index;
    tellColorCellsChanged(*this, {before, index});
    update();
    notifyFromSetter(OnChange);
}

void ColorGrid::setBackgroundIndex(int index) {
    index = clampIndex(index);
    if (index == bg_) return;
    const int before = bg_;
    bg_ = index;
    tellColorCellsChanged(*this, {before, index});
    update();
    notifyFromSetter(OnChange);
}

// No range check is needed here, since the setters keep both indexes within 0 to 15.
TColor ColorGrid::foregroundColor() const { return kBasicColors[fg_]; }
TColor ColorGrid::backgroundColor() const { return kBasicColors[bg_]; }

// Each edge is computed from the full width or height, so neighbours share it and rounding leaves
// no gap. At width 90 the columns start at 0, 22, 45 and 67, making them 22, 23, 22 and 23 wide.
QRect ColorGrid::cellRect(int index) const {
    const int col = index % 4, row = index / 4;
    const int x1 = col * width() / 4, x2 = (col + 1) * width() / 4;
    const int y1 = row * height() / 4, y2 = (row + 1) * height() / 4;
    return {x1, y1, x2 - x1, y2 - y1};
}

int ColorGrid::cellAt(QPoint p) const {
    for (int i = 0; i < 16; ++i)
        if (cellRect(i).contains(p)) return i;
    return -1;
}

void ColorGrid::paintEvent(QPaintEvent*) {
    paintMagnified(*this, [this](QPainter& p) {
        QFont f = font();
        f.setPixelSize(9);
        f.setBold(true);
        // Hinted as at 1x also when zoomed (Qt would leave it unhinted): the grid is
        // one picture at every zoom.
        f.setHintingPreference(QFont::PreferVerticalHinting);
        p.setFont(f);
        for (int i = 0; i < 16; ++i) {
            const QRect r = cellRect(i);
            const QColor c = QColor::fromRgb(toQRgb(kBasicColors[i]));
            p.fillRect(r, c);
            p.setPen(QColor(Qt::black));
            p.drawRect(r.adjusted(0, 0, -1, -1));
            const QString mark = i == fg_ && i == bg_ ? QStringLiteral("FB")
                                 : i == fg_           ? QStringLiteral("FG")
                                 : i == bg_           ? QStringLiteral("BG")
                                                      : QString();
            if (!mark.isEmpty()) {
                // Black on light cells and white on dark ones keeps the mark readable.
                p.setPen(c.lightness() > 128 ? QColor(Qt::black) : QColor(Qt::white));
                p.drawText(r, Qt::AlignCenter, mark);
            }
        }
        if (cursorShown()) {
            const QRect r = cellRect(cursor_);
            p.setBrush(Qt::NoBrush);
            // A white ring with a black one inside it, so that one of them stands out on any cell
            // colour.
            p.setPen(QColor(Qt::white));
            p.drawRect(r.adjusted(1, 1, -2, -2));
            p.setPen(QColor(Qt::black));
            p.drawRect(r.adjusted(2, 2, -3, -3));
        }
    });
}

void ColorGrid::keyPressEvent(QKeyEvent* e) {
    const int col = cursor_ % 4, row = cursor_ / 4;
    const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    int moved = -1;
    // Keys with Ctrl, Alt or Meta become 0 and fall to the default branch. Shift is let through
    // because Shift+Space chooses the background. Arrows stop at the edges: Down from cell 13
    // stays at 13.
    switch (plain ? e->key() : 0) {
        case Qt::Key_Left: moved = row * 4 + std::max(col - 1, 0); break;
        case Qt::Key_Right: moved = row * 4 + std::min(col + 1, 3); break;
        case Qt::Key_Up: moved = std::max(row - 1, 0) * 4 + col; break;
        case Qt::Key_Down: moved = std::min(row + 1, 3) * 4 + col; break;
        case Qt::Key_Space:
            byKeyboard_ = true;
            update();
            if (e->modifiers() & Qt::ShiftModifier)
                guard([&] { setBackgroundIndex(cursor_); });
            else
                guard([&] { setForegroundIndex(cursor_); });
            return;
        default: QWidget::keyPressEvent(e); return;
    }
    cursor_ = moved;
    byKeyboard_ = true;
    update();
}

void ColorGrid::focusInEvent(QFocusEvent* e) {
    byKeyboard_ = showsKeyboardCursor(byKeyboard_, *e);
    update();
}

void ColorGrid::focusOutEvent(QFocusEvent* e) {
    byKeyboard_ = showsKeyboardCursor(byKeyboard_, *e);
    update();
}

void ColorGrid::mousePressEvent(QMouseEvent* e) {
    const int cell = cellAt(layoutPixel(*e));
    if (cell < 0) return;
    if (e->button() == Qt::LeftButton)
        guard([&] { setForegroundIndex(cell); });
    else
        guard([&] { setBackgroundIndex(cell); });
}

}  // namespace surface
