#include <QApplication>

#include "gridstudio/Unit1.h"
#include "surface/application.h"

int main(int argc, char** argv) {
    surface::Application::prepareEnvironment();
    QApplication app(argc, argv);
    surface::Application::setUp();
    gridstudio::TForm1* main = gridstudio::CreateStudio();
    main->show();
    const int status = app.exec();
    delete main;
    return status;
}
