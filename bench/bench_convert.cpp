// Throughput of the conversions on text held in memory.
#include "core/convert/ConvertStream.h"

#include <QString>

#include <benchmark/benchmark.h>

namespace {

// Gives each mode input in the script it converts from. FixArabic gets text typed on the other
// layout, ToSms and FixEnglish get English, and every other mode gets the Arabic line. The line is
// repeated 16384 times.
QString sampleText(ConversionMode mode)
{
    QString line;
    switch (mode) {
    case ConversionMode::ToArabic:
        line = QStringLiteral(u"ktab SHms THlaTHET 7'yr msW2wl 2Eslam sma2 Zhb 3li n3m, la kataba\r\n");
        break;
    case ConversionMode::FixArabic:
        line = QStringLiteral(u"hgsghl ugd;l ,vplm hggi ,fvojhji\r\n");
        break;
    case ConversionMode::ToSms:
    case ConversionMode::FixEnglish:
        line = QStringLiteral(u"Thank you for your help, see you tomorrow. I am going to the office...\r\n");
        break;
    default:
        line = QStringLiteral(u"\u0643\u064E\u062A\u064E\u0628\u064E \u0627\u0644\u0637\u0627\u0644\u0628 "
                              u"\u0631\u0633\u0627\u0644\u0629\u064B \u0642\u0631\u0627\u0621\u0629 "
                              u"\u0645\u0633\u0624\u0648\u0644 \u0627\u0644\u0633\u0644\u0627\u0645\u060C\r\n");
    }
    return line.repeated(1 << 14);
}

void BM_Convert(benchmark::State& state)
{
    const auto mode = static_cast<ConversionMode>(state.range(0));
    const QString text = sampleText(mode);
    for (auto _ : state) {
        // The whole text is converted in one call, unlike the chunked stream in the CLI benchmark.
        QString out = ConvertText(mode, text);
        benchmark::DoNotOptimize(out);
    }
    // The rate is counted in UTF-8 bytes of input, so Arabic text (two bytes per letter) and Latin
    // text are measured the same way.
    state.SetBytesProcessed(int64_t(state.iterations()) * text.toUtf8().size());
    state.SetLabel(ConversionModes()[std::size_t(state.range(0))].name);
}

} // namespace

// DenseRange(0, 5) runs mode values 0 through 5, each of which must be a valid index into
// ConversionModes() for the label.
BENCHMARK(BM_Convert)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
