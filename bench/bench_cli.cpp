// Throughput of the UTF-8 stream behind velotra-convert, without the files:
// bytes in, converted bytes out to a sink that only counts them.
#include "core/convert/ConvertStream.h"

#include <QByteArray>
#include <QString>

#include <benchmark/benchmark.h>

namespace {

// One mixed line repeated 65536 times and encoded as UTF-8, because the stream takes bytes rather
// than a QString.
QByteArray arabicInput()
{
    return QStringLiteral(u"\u0643\u064E\u062A\u064E\u0628\u064E \u0627\u0644\u0637\u0627\u0644\u0628 "
                          u"\u0631\u0633\u0627\u0644\u0629\u064B \u0642\u0631\u0627\u0621\u0629 1/2 "
                          u"\u0645\u0633\u0624\u0648\u0644 \u0627\u0644\u0633\u0644\u0627\u0645\u060C\r\n")
        .repeated(1 << 16)
        .toUtf8();
}

// state.range(0) is a ConversionMode cast to int at registration. ToArabic gets Latin-letter
// input; the other registered modes get the Arabic text.
void BM_Stream(benchmark::State& state)
{
    const auto mode = static_cast<ConversionMode>(state.range(0));
    const QByteArray input = mode == ConversionMode::ToArabic
        ? QByteArray("ktab SHms THlaTHET 7'yr msW2wl 2Eslam sma2 Zhb 3li n3m, la kataba\r\n").repeated(1 << 15)
        : arabicInput();
    // Feeding 1 MiB slices lets a write end inside a multi-byte UTF-8 sequence or a CR LF pair, as
    // the program's reads can. qMin shortens the last slice.
    constexpr qsizetype kRead = 1 << 20;  // what the program reads at a time
    for (auto _ : state) {
        qint64 written = 0;
        // The sink only adds up the sizes it is handed and returns true each time, so the figure
        // leaves out any output I/O.
        ConvertStream stream(mode, [&written](const char*, qsizetype size) {
            written += size;
            return true;
        });
        for (qsizetype pos = 0; pos < input.size(); pos += kRead)
            stream.write(input.constData() + pos, qMin(kRead, input.size() - pos));
        // finish() is inside the timed loop, so any work it does at the end of the input is
        // counted.
        stream.finish();
        benchmark::DoNotOptimize(written);
    }
    // Throughput is counted in input bytes, not in output bytes.
    state.SetBytesProcessed(int64_t(state.iterations()) * input.size());
    // The label indexes ConversionModes() by the mode's integer value, so each registered value
    // must be a valid position in that list.
    state.SetLabel(ConversionModes()[std::size_t(state.range(0))].name);
}

} // namespace

BENCHMARK(BM_Stream)->Arg(int(ConversionMode::ToVelotra))->Arg(int(ConversionMode::ToArabic))
    ->Arg(int(ConversionMode::ToQalam))->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
