// GetRecentFiles runs with every MenuStatus, that is after every key typed.
#include "ui/shell/Form20.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_GetRecentFilesFullList(benchmark::State& state)
{
    QTemporaryDir home;
    qputenv("VELOTRA_HOME", home.path().toUtf8());
    Form20 form;
    for (int i = 1; i <= 8; ++i)
        form.UpdateFileMenu(QStringLiteral("/home/user/Documents/letters/letter number %1.txt").arg(i));
    for (auto _ : state)
        form.GetRecentFiles();
}
BENCHMARK(BM_GetRecentFilesFullList)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
