/*
 * Prepares the environment before QApplication exists, then builds the studio's windows, shows the
 * main one and runs the event loop.
 */
#include <QApplication>

#include "gridstudio/Unit1.h"
#include "gridstudio/studio_windows.h"
#include "surface/application.h"
#include "surface/class_journal.h"

int main(int, char** argv) {
    surface::Application::prepareEnvironment();
    // QApplication keeps referring to these arguments, so they must outlive it.
    surface::ProgramNameOnly arguments(argv);
    QApplication app(arguments.argc, arguments.values);
    surface::Application::setProgramName(QStringLiteral("gridstudio"));
    surface::Application::setUp();
    const std::unique_ptr<surface::ClassJournal> journal =
        surface::ClassJournal::fromEnvironment(QStringLiteral("gridstudio"));
    const gridstudio::StudioWindows windows(journal.get());
    gridstudio::Form1->show();
    return app.exec();
}
