// ArabicToVelotra over a full editor text (32000 characters of mixed Arabic,
// harakat, digraph letters, Latin and line breaks).
#include "core/convert/Velotra.h"

#include <benchmark/benchmark.h>

// Builds a text of exactly `length` characters by cycling through the word list and cutting it off
// wherever the limit falls.
static QString sampleText(int length)
{
    const QString words[] = {
        QStringLiteral("\u0643\u062A\u0627\u0628 "), QStringLiteral("\u0634\u0645\u0633 "),
        QStringLiteral("\u062B\u0644\u0627\u062B\u0629 "), QStringLiteral("\u062E\u064A\u0631 "),
        QStringLiteral("\u0645\u0633\u0624\u0648\u0644\u060C "), QStringLiteral("\u0643\u064E\u062A\u064E\u0628\u064E "),
        QStringLiteral("hello 123 "), QStringLiteral("\u0625\u0633\u0644\u0627\u0645\r\n"),
    };
    QString text;
    // The size is tested before each append, so the loop stops on the first word that reaches or
    // passes `length`, and a length of 0 gives an empty string.
    for (int i = 0; text.size() < length; ++i)
        text += words[i % std::size(words)];
    // The last word is usually cut partway, so the text may end inside a word or between "\r" and
    // "\n".
    text.truncate(length);
    return text;
}

static void BM_ArabicToVelotra32000(benchmark::State& state)
{
    const QString text = sampleText(32000);
    for (auto _ : state) {
        QString out = ArabicToVelotra(text);
        // Passing the result's data pointer keeps the compiler from dropping the conversion as
        // unused.
        benchmark::DoNotOptimize(out.data());
    }
    // Items here are input characters, so the reported rate is characters converted per second.
    state.SetItemsProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ArabicToVelotra32000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
