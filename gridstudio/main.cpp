#include <QApplication>

#include "gridstudio/Unit1.h"
#include "surface/application.h"

int main(int, char** argv) {
    surface::Application::prepareEnvironment();
    surface::ProgramNameOnly arguments(argv);
    QApplication app(arguments.argc, arguments.values);
    surface::Application::setProgramName(QStringLiteral("gridstudio"));
    surface::Application::setUp();
    gridstudio::TForm1* main = gridstudio::CreateStudio();
    main->show();
    const int status = app.exec();
    delete main;
    return status;
}
