// Small helpers on texts and file names that every part of the editor uses.
#pragma once

#include <QString>
#include <QStringView>

// Largest document the editor and the text files hold.
inline constexpr int kMaxTextLength = 32000;

QString TrimText(const QString& text);     // strips U+0020 only
QStringView TrimSpaces(QStringView text);  // the same, without a copy
int CountLineBreaks(const QString& text);  // number of CRs; -1 for ""

// Paths use '/' and accept '\' too.
QString FileTitleOf(const QString& path);
bool FileExists(const QString& path);
