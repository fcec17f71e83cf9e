// Every text transformation on a full editor text (32,000 characters): each
// must finish well under 5 ms, so that its busy pointer is never seen for long.
#include "core/text/TextHelpers.h"
#include "core/tools/Transformations.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// Lines of mixed English, marked Arabic, digits and an emoji now and then,
// cut to exactly the editor's limit. lineWords sets the length of the lines.
QString SampleText(int lineWords)
{
    const QStringList words = {
        QStringLiteral("Hello"), QStringLiteral("world"), QStringLiteral("Room"), QStringLiteral("12,"),
        QStringLiteral("floor"), QStringLiteral("3"), QStringLiteral("\u0643\u064E\u062A\u064E\u0628\u064E"),
        QStringLiteral("\u0627\u0644\u0633\u0644\u0627\u0645"), QStringLiteral("\u0645\u0631\u062D\u0628\u0627"),
        QStringLiteral("banana"), QStringLiteral("Apple"), QStringLiteral("cherry"), QStringLiteral("\U0001F600"),
        QStringLiteral("stra\u00DFe"), QStringLiteral("\t"), QStringLiteral("see"), QStringLiteral("you")};
    QRandomGenerator random(32000);
    QString text;
    while (text.size() < kMaxTextLength) {
        for (int w = 0; w < lineWords; ++w) {
            if (w)
                text += u' ';
            text += words.at(int(random.bounded(words.size())));
        }
        text += QStringLiteral("\r\n");
    }
    text.truncate(kMaxTextLength);
    if (text.back().isHighSurrogate())
        text.chop(1);
    return text;
}

using Transform = QString (*)(const QString&);

QString SortAscending(const QString& t) { return Sortlines(t, SortOrder::Ascending); }
QString SortDescending(const QString& t) { return Sortlines(t, SortOrder::Descending); }
QString Expand2(const QString& t) { return ExpandText(t, 2); }
QString Widen1(const QString& t) { return WidenText(t, 1); }

const struct {
    const char* name;
    Transform transform;
} kTransforms[] = {
    {"upper", UpperCase},
    {"lower", LowerCase},
    {"proper", ProperCase},
    {"inverse", InverseCase},
    {"zigzag", ZigZagCase},
    {"reverse letters", ReverseLetters},
    {"reverse words", ReverseWords},
    {"reverse lines", ReverseLines},
    {"merge", MergeLines},
    {"sort ascending", SortAscending},
    {"sort descending", SortDescending},
    {"delete spaces", DeleteSpaces},
    {"delete tabs", DeleteTabs},
    {"duplicated", UniqueCharacters},
    {"delete letters", DeleteLetters},
    {"delete digits", DeleteDigits},
    {"expand", Expand2},
    {"wide", Widen1},
};

// range(0): the transformation; range(1): words per line (8: ordinary
// lines; 1: about 4,000 short lines, the hardest case for sorting).
void BM_Transform(benchmark::State& state)
{
    const auto& t = kTransforms[state.range(0)];
    const QString text = SampleText(int(state.range(1)));
    for (auto _ : state) {
        QString out = t.transform(text);
        benchmark::DoNotOptimize(out);
    }
    state.SetLabel(QStringLiteral("%1, %2 chars").arg(QLatin1String(t.name)).arg(text.size()).toStdString());
}

} // namespace

BENCHMARK(BM_Transform)
    ->ArgsProduct({benchmark::CreateDenseRange(0, int(std::size(kTransforms)) - 1, 1), {8, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
