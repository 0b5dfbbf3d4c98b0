// The point-marking game: the main window first, then the About and Help windows,
// hidden until the menu shows them.
#include <QApplication>
#include <memory>

#include "pointquest/Unit1.h"
#include "pointquest/Unit2.h"
#include "pointquest/Unit3.h"
#include "surface/application.h"

int main(int argc, char** argv) {
    surface::Application::prepareEnvironment();
    QApplication app(argc, argv);
    surface::Application::setUp();
    // Heads the message boxes, which a teacher reads when a level file is wrong.
    surface::Application::setTitle(QStringLiteral("Ворбинка"));

    const auto form1 = std::make_unique<pointquest::TForm1>();
    pointquest::Form1 = form1.get();
    const auto form2 = std::make_unique<pointquest::TForm2>();
    pointquest::Form2 = form2.get();
    const auto form3 = std::make_unique<pointquest::TForm3>();
    pointquest::Form3 = form3.get();

    pointquest::Form1->show();
    return app.exec();
}
