// The point-marking game: the main window first, then the About and Help windows,
// hidden until the menu shows them.
#include <QApplication>

#include "pointquest/Unit1.h"
#include "pointquest/game_windows.h"
#include "surface/application.h"

int main(int argc, char** argv) {
    surface::Application::prepareEnvironment();
    QApplication app(argc, argv);
    surface::Application::setUp();
    const pointquest::GameWindows windows;
    pointquest::Form1->show();
    return app.exec();
}
