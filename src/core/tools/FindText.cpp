/*
 * Finds a string in text forward or backward from a position, with or without case, and builds a
 * copy with every occurrence replaced, counting the replacements.
 */
#include "core/tools/FindText.h"

int FindInText(const QString& text, const SearchRequest& request)
{
    const QString& what = request.what;
    if (what.isEmpty() || what.size() > text.size())
        return -1;
    const Qt::CaseSensitivity cs = request.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (request.direction == SearchDirection::Forward) {
        const qsizetype start = std::max(0, request.from);
        // A start past the last place where a match could begin gives -1 at once.
        if (start > text.size() - what.size())
            return -1;
        return int(text.indexOf(what, start, cs));
    }
    // Qt reads a negative start of lastIndexOf as counted from the end: stop here instead.
    const qsizetype last = std::min<qsizetype>(qsizetype(request.from) - 2, text.size() - what.size());
    if (last < 0)
        return -1;
    return int(text.lastIndexOf(what, last, cs));
}

Replaced ReplaceEvery(const QString& text, const QString& what, const QString& with)
{
    Replaced result;
    if (what.isEmpty()) {
        result.text = text;
        return result;
    }
    result.text.reserve(text.size());
    qsizetype done = 0;
    // Matches do not overlap, because the search resumes after each one: "aa" in "aaa" is replaced
    // once.
    for (qsizetype hit = text.indexOf(what); hit >= 0; hit = text.indexOf(what, done)) {
        result.text.append(QStringView(text).sliced(done, hit - done));
        result.text.append(with);
        done = hit + what.size();
        ++result.count;
    }
    result.text.append(QStringView(text).sliced(done));
    return result;
}
