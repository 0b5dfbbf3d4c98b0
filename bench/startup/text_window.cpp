// The floor with text for the start-up figures: the bare window with one label, so
// that the font system starts, reads its configuration and loads a face as it does
// in any window with text.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    QLabel label(QStringLiteral("Отметьте точку на плоскости"), &window);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(16);
    label.setFont(font);
    label.move(20, 20);
    window.show();
    return app.exec();
}
