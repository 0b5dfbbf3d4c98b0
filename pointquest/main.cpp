// The point-marking game: the main window first, then the About and Help windows,
// hidden until the menu shows them.
#include <QApplication>

#include "pointquest/Unit1.h"
#include "pointquest/game_windows.h"
#include "surface/application.h"

int main(int, char** argv) {
    surface::Application::prepareEnvironment();
    surface::ProgramNameOnly arguments(argv);
    QApplication app(arguments.argc, arguments.values);
    surface::Application::setProgramName(QStringLiteral("pointquest"));
    surface::Application::setUp();
    const pointquest::GameWindows windows;
    pointquest::Form1->show();
    return app.exec();
}
