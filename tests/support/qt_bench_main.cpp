// Benchmark entry with a headless QApplication, so that benchmarks can run the real
// window handlers.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "surface/application.h"
#include "tests/support/test_platform.h"

int main(int argc, char** argv) {
    testsupport::useTestPlatform();
    surface::Application::prepareEnvironment();
    QApplication app(argc, argv);
    surface::Application::setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
