#pragma once
// A picture as the programs show theirs: drawn at 1x and magnified block by block
// at the programs' whole-number zoom, so that it is the very picture the pupil gets.
#include <QImage>
#include <QWidget>

namespace classdesk {

class PictureView : public QWidget {
public:
    explicit PictureView(QSize normal, QWidget* parent = nullptr);
    void setPicture(const QImage& picture);
    QSize sizeHint() const override { return normal_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QSize normal_;
    QImage picture_;
};

}  // namespace classdesk
