#include "report/engine/EngineRegistration.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

// The main of the benchmarks that draw and prepare without windows: on the offscreen platform unless
// another is asked for, with the report's classes registered.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    frxRegisterEngine();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
