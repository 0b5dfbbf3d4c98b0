// The floor for the click-to-pixels figures: the least a Qt widget of the work
// area's size does for a press that changes its picture, namely copy a whole
// 505 x 481 picture and ask for the widget to be painted again.
#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <cstring>

namespace {

class AreaFloor : public QWidget {
public:
    AreaFloor() : picture_(505, 481, QImage::Format_RGB32), shown_(picture_.size(), picture_.format()) {
        picture_.fill(Qt::lightGray);
        shown_.fill(Qt::lightGray);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedSize(picture_.size());
    }

protected:
    void mousePressEvent(QMouseEvent*) override {
        std::memcpy(shown_.bits(), picture_.constBits(), picture_.sizeInBytes());
        update();
    }
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.drawImage(e->rect(), shown_, e->rect());
    }

private:
    QImage picture_;
    QImage shown_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AreaFloor window;
    window.show();
    return app.exec();
}
