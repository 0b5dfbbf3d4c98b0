#include <QApplication>

#include "gridstudio/Unit1.h"
#include "gridstudio/studio_windows.h"
#include "surface/application.h"

int main(int, char** argv) {
    surface::Application::prepareEnvironment();
    surface::ProgramNameOnly arguments(argv);
    QApplication app(arguments.argc, arguments.values);
    surface::Application::setProgramName(QStringLiteral("gridstudio"));
    surface::Application::setUp();
    const gridstudio::StudioWindows windows;
    gridstudio::Form1->show();
    return app.exec();
}
