// The recent-files list is read once at start-up and kept in memory; this is
// what that read costs for a full list.
#include "core/document/RecentFiles.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_LoadFullRecentFilesList(benchmark::State& state)
{
    QTemporaryDir home;
    const QString file = home.path() + QStringLiteral("/rcntfils.ini");
    RecentFiles writer(file);
    for (int i = 1; i <= RecentFiles::kCount; ++i)
        writer.add(QStringLiteral("/home/user/Documents/letters/letter number %1.txt").arg(i));
    for (auto _ : state) {
        RecentFiles list(file);
        benchmark::DoNotOptimize(list.load());
    }
}
BENCHMARK(BM_LoadFullRecentFilesList)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
