/*
 * Finds the link word around a position by scanning outward over two character classes, then tests
 * and trims it against the marks in kLinkMarks.
 */
#include "core/text/LinkWords.h"

namespace {

bool inBackwardClass(QChar c)
{
    const char16_t u = c.unicode();
    // The range '-' to ':' covers '-', '.', '/', the digits and ':'; the forward class stops at
    // '9' and so leaves ':' out.
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_' || (u >= u'-' && u <= u':');
}

bool inForwardClass(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_' || (u >= u'-' && u <= u'9');
}

const QLatin1String kLinkMarks[] = {QLatin1String("http://"), QLatin1String("ftp://"), QLatin1String("www.")};

} // namespace

QString LinkWordAt(const QString& text, int p)
{
    const int length = int(text.size());
    if (p < 1)
        return QString();
    int start = p;
    while (start >= 1 && start <= length && inBackwardClass(text.at(start - 1)))
        --start;
    ++start;  // the position after the first character outside the class
    int end = p;
    while (end <= length && inForwardClass(text.at(end - 1)))
        ++end;
    if (end - 1 >= start)
        return text.mid(start - 1, end - start);
    return QString();
}

bool IsLinkWord(const QString& word)
{
    for (const QLatin1String mark : kLinkMarks)
        if (word.contains(mark, Qt::CaseInsensitive))
            return true;
    return false;
}

QString LinkTarget(const QString& word)
{
    qsizetype first = -1;
    for (const QLatin1String mark : kLinkMarks) {
        const qsizetype at = word.indexOf(mark, 0, Qt::CaseInsensitive);
        if (at >= 0 && (first < 0 || at < first))
            first = at;
    }
    return first < 0 ? QString() : word.mid(first);
}
