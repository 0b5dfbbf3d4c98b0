/*
 * Applies cursors, fonts and colours to Qt widgets; the colour helpers edit a copy of the widget's
 * palette and set it back, so its other roles stay.
 */
#include "surface/control.h"

#include "surface/application.h"

namespace surface {

void Control::setCursorNumber(int number) {
    cursor_ = number;
    self_->setCursor(Screen::cursor(number));
}

QFont pixelFont(const QString& family, int heightPx, bool bold, bool italic) {
    QFont f(family);
    f.setPixelSize(heightPx);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

void setTextColor(QWidget* w, TColor color) {
    QPalette p = w->palette();
    const QColor c = QColor::fromRgb(toQRgb(color));
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

void setBackground(QWidget* w, TColor color) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, QColor::fromRgb(toQRgb(color)));
    p.setColor(QPalette::Base, QColor::fromRgb(toQRgb(color)));
    w->setPalette(p);
    // A plain QWidget does not fill itself with its Window colour unless this is on.
    w->setAutoFillBackground(true);
}

}  // namespace surface
