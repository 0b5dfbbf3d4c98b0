// The floor for the idle figures: a window whose only activity is the blinking
// caret of a focused text box.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    QLineEdit box(&window);
    box.move(20, 20);
    window.show();
    box.setFocus();
    return app.exec();
}
