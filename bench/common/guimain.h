// The start of the benchmarks that drive windows: the application, offscreen unless a platform is
// set, then the benchmarks the file registered.
#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

namespace benchgui {

// Made first in main(), before anything that needs the application.
class App {
public:
    App(int& argc, char** argv) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QApplication>(argc, argv);
    }

private:
    std::unique_ptr<QApplication> m_app;
};

inline int runRegistered(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchgui
