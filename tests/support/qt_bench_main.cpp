// Benchmark entry with a headless QApplication, so that benchmarks can run the real
// window handlers.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "surface/application.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The benchmarks measure the 1x layout, whatever zoom the desktop asks for.
    qputenv("QT_SCALE_FACTOR", "1");
    surface::Application::prepareEnvironment();
    QApplication app(argc, argv);
    surface::Application::setUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
