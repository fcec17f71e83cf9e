#pragma once

#include <QString>
#include <QStringView>

// Arabic script to the Qalam romanisation: each character through the tables,
// then runs of a's collapse (aa to a, then aaa to aa), Latin a's included.
QString ArabicToQalam(const QString& text);

// Whether ArabicToQalam may cut a text between text[pos - 1] and text[pos]
// and convert the two pieces on their own.
bool ArabicToQalamCanSplitAt(QStringView text, qsizetype pos);

// What the streaming converter needs of each character below U+0800: its
// result in UTF-8 when it writes no a (at most two bytes), or how many a's
// it writes and nothing else (as > 0). No character writes both.
struct QalamUtf8Step {
    unsigned char bytes[2];
    unsigned char length;
    unsigned char as;
};
const QalamUtf8Step* QalamUtf8Steps();  // 0x800 entries

// How many a's a run of `count` a's keeps: one pass of aa to a, then one of aaa to aa.
constexpr qsizetype QalamCollapsedRun(qsizetype count)
{
    const qsizetype halved = (count + 1) / 2;
    return halved - halved / 3;
}
