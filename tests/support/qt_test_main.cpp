// Test entry for every test program that needs a QApplication: the tests run
// headless on the offscreen platform unless a display is asked for.
#include <gtest/gtest.h>

#include <QApplication>

#include "surface/application.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The tests check the 1x layout pixel by pixel, whatever zoom the desktop asks for.
    qputenv("QT_SCALE_FACTOR", "1");
    surface::Application::prepareEnvironment();
    QApplication app(argc, argv);
    surface::Application::setUp();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
