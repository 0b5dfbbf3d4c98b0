#pragma once
// Millimetres on a painter's device: sheets are laid out in millimetres of the paper
// and drawn in the device's own units, which keeps font sizes in true points.
#include <QPaintDevice>
#include <QPointF>
#include <QRectF>

namespace coordcheck {

class PageMillimetres {
public:
    explicit PageMillimetres(const QPaintDevice& device) : perMm_(device.logicalDpiX() / 25.4) {}
    double length(double mm) const { return mm * perMm_; }
    double toMm(double units) const { return units / perMm_; }
    QPointF at(QPointF mm) const { return mm * perMm_; }
    QRectF rect(const QRectF& mm) const { return {at(mm.topLeft()), at(mm.bottomRight())}; }

private:
    double perMm_;
};

}  // namespace coordcheck
