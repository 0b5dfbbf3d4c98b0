#pragma once
// The colour grid: the 16 basic colours in 4 x 4 cells numbered row by row, with a
// foreground choice (left button) and a background choice (other buttons). Setting
// either index from code to a different value raises OnChange, as a click does.
#include <QWidget>

#include "surface/control.h"

namespace surface {

class ColorGrid : public QWidget, public Control {
public:
    ColorGrid(QWidget* parent, const QString& name);

    int foregroundIndex() const { return fg_; }
    int backgroundIndex() const { return bg_; }
    void setForegroundIndex(int index);
    void setBackgroundIndex(int index);
    TColor foregroundColor() const;
    TColor backgroundColor() const;
    // The cell under a point of the control, or -1.
    int cellAt(QPoint p) const;
    QRect cellRect(int index) const;

    std::function<void()> OnChange;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    int fg_ = 0;
    int bg_ = 15;
};

}  // namespace surface
