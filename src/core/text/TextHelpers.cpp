/*
 * Helpers that trim spaces, count CR line breaks, take a file title from a path and test that a
 * path names a non-folder.
 */
#include "core/text/TextHelpers.h"

#include <QFileInfo>

#include <algorithm>

QStringView TrimSpaces(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

QString TrimText(const QString& text) { return TrimSpaces(text).toString(); }

int CountLineBreaks(const QString& text)
{
    // An empty text gives -1, while a text without any CR gives 0.
    if (text.isEmpty())
        return -1;
    return int(text.count(u'\r'));
}

QString FileTitleOf(const QString& path)
{
    // Either separator counts; the later one wins, and -1 means the path has neither.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    // A bare name without any separator gives an empty title.
    if (slash < 0)
        return QString();
    const QString name = path.mid(slash + 1);
    if (name.size() < 4)
        return name;
    // Drops the last four characters: "/a/notes.txt" gives "notes".
    return name.left(name.size() - 4);
}

bool FileExists(const QString& path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}
