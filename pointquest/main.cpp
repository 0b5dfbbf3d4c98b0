// The point-marking game: the main window first, then the About and Help windows,
// hidden until the menu shows them.
#include <QApplication>

#include "pointquest/Unit1.h"
#include "pointquest/game_windows.h"
#include "surface/application.h"
#include "surface/class_journal.h"

int main(int, char** argv) {
    surface::Application::prepareEnvironment();
    surface::ProgramNameOnly arguments(argv);
    QApplication app(arguments.argc, arguments.values);
    surface::Application::setProgramName(QStringLiteral("pointquest"));
    surface::Application::setUp();
    const std::unique_ptr<surface::ClassJournal> journal =
        surface::ClassJournal::fromEnvironment(QStringLiteral("pointquest"));
    const pointquest::GameWindows windows(journal.get());
    pointquest::Form1->show();
    return app.exec();
}
