// Test entry for the programs that test the core layer: a QCoreApplication only, so
// that these tests, like the code they test, run without Qt Gui or Widgets.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
