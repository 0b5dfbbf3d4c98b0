// «Учительская», the teachers' desk: the class's levels and exercises checked and
// shown as the pupils will get them, without a terminal.
#include <QApplication>
#include <QDir>

#include "classdesk/desk_folders.h"
#include "classdesk/desk_window.h"
#include "surface/application.h"

int main(int, char** argv) {
    surface::Application::prepareEnvironment();
    surface::ProgramNameOnly arguments(argv);
    QApplication app(arguments.argc, arguments.values);
    surface::Application::setProgramName(QStringLiteral("classdesk"));
    surface::Application::setUp();
    surface::Application::setTitle(QStringLiteral("Учительская"));
    // The install prefix's setting, as the start script finds it beside the programs.
    classdesk::DeskFolders folders(
        QDir::cleanPath(QApplication::applicationDirPath() + QStringLiteral("/" SETTINGS_FROM_PROGRAMS)));
    classdesk::DeskWindow window(folders);
    window.show();
    return app.exec();
}
