#pragma once

#include <QString>
#include <QStringView>

// Arabic script to the Qalam romanisation: each character through the tables,
// then runs of a's collapse (aa to a, then aaa to aa), Latin a's included.
QString ArabicToQalam(const QString& text);

// ArabicToQalam written as UTF-8 to out, which has room for three bytes a
// UTF-16 unit of text; returns the number of bytes written.
qsizetype ArabicToQalamUtf8(QStringView text, char* out);

// Whether ArabicToQalam may cut a text between text[pos - 1] and text[pos]
// and convert the two pieces on their own.
bool ArabicToQalamCanSplitAt(QStringView text, qsizetype pos);

// How many a's a run of `count` a's keeps: one pass of aa to a, then one of aaa to aa.
constexpr qsizetype QalamCollapsedRun(qsizetype count)
{
    const qsizetype halved = (count + 1) / 2;
    return halved - halved / 3;
}
