// notice TITLE TEXT
// Shows TEXT in the programs' own information box, headed with TITLE, and returns
// when it is closed. The menu entries' start script tells with it why a program
// does not open in the class folder, before it starts the program elsewhere.
#include <QApplication>

#include "surface/application.h"
#include "surface/dialogs.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    surface::Application::prepareEnvironment();
    QApplication app(argc, argv);
    surface::Application::setUp();
    surface::Application::setTitle(QString::fromLocal8Bit(argv[1]));
    surface::showInformation(nullptr, QString::fromLocal8Bit(argv[2]));
    return 0;
}
