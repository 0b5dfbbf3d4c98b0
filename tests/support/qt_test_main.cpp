// Test entry for every test program that needs a QApplication: the tests run
// headless on the test platform unless a display is asked for.
#include <gtest/gtest.h>

#include <QApplication>

#include "surface/application.h"
#include "tests/support/test_platform.h"

int main(int argc, char** argv) {
    testsupport::useTestPlatform();
    surface::Application::prepareEnvironment();
    QApplication app(argc, argv);
    surface::Application::setUp();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
