/*
 * Turns editor text into file names and web pages: a name is cleaned and cut from the text, a page
 * is the XML-escaped text between a fixed head and closing tags, and an export or dropped file
 * name is judged only by its ending.
 */
#include "core/document/TextDocument.h"

#include "core/text/TextHelpers.h"

QString SuggestFileName(const QString& text, int maxLength)
{
    QString joined = TrimText(text);
    // Nothing a file name cannot hold, here or on the systems the files travel to.
    joined.removeIf([](QChar c) { return c.unicode() < 0x20 || QStringView(u"/\\:*?\"<>|").contains(c); });
    // With a space, the result is the first word at any length; without one, it is cut to
    // maxLength, and a negative limit gives "". Example: "My letter" gives "My"; "Report" with
    // maxLength 3 gives "Rep".
    const qsizetype space = joined.indexOf(u' ');
    if (space < 0)
        return joined.left(std::max(0, maxLength));
    return joined.left(space);
}

QString WebPageHead()
{
    return QStringLiteral(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
        "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
        "<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n"
        "\r\n"
        "<head>\r\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\r\n"
        "<title></title>\r\n"
        "</head>\r\n"
        "\r\n"
        "<body>\r\n");
}

namespace {

// Characters that XML 1.0 admits in content: TAB, LF, CR, U+0020..U+D7FF,
// U+E000..U+FFFD and the supplementary planes (as surrogate pairs).
QString escapedForXml(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // A valid pair is copied whole; a lone surrogate of either kind falls through to the
        // replacement branch.
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (u == u'&') {
            out += QLatin1String("&amp;");
        } else if (u == u'<') {
            out += QLatin1String("&lt;");
        } else if (u == u'>') {
            out += QLatin1String("&gt;");
        } else if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || c.isSurrogate() || u == 0xFFFE
                   || u == 0xFFFF) {
            out += QChar(QChar::ReplacementCharacter);
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

QString BuildWebPage(const QString& text)
{
    QString body = escapedForXml(text);
    // Escaping comes first so the inserted tags stay markup; only CR LF pairs become breaks, and a
    // lone LF or CR stays in the text.
    body.replace(QLatin1String("\r\n"), QLatin1String("<br/>"));
    return WebPageHead() + body + QLatin1String("\r\n</body>\r\n</html>");
}

QString WebPageTarget(const QString& chosenName)
{
    const QString lower = chosenName.toLower();
    if (lower.endsWith(QLatin1String(".htm")) || lower.endsWith(QLatin1String(".html")))
        return chosenName;
    const qsizetype slash = std::max(chosenName.lastIndexOf(u'/'), chosenName.lastIndexOf(u'\\'));
    // The dot must sit four from the end and after the first character of the last path part:
    // "notes.txt" gives "notes.htm", while ".txt" has no such dot and becomes ".txt.htm".
    const qsizetype dot = chosenName.size() - 4;
    if (dot > slash + 1 && chosenName.at(dot) == u'.')
        return chosenName.left(dot) + QLatin1String(".htm");
    return chosenName + QLatin1String(".htm");
}

bool IsTextFileName(const QString& path)
{
    const QString lower = path.toLower();
    static const char* const threes[] = {"txt", "dic", "exc", "log", "scp", "wtx", "htm",
                                         "xbm", "ini", "inf", "bat", "wsc", "css"};
    // Endings are compared without a dot, so "backlog" matches "log" just as "letter.txt" matches
    // "txt".
    for (const char* ending : threes)
        if (lower.right(3) == QLatin1String(ending))
            return true;
    const QString two = lower.right(2);
    const QString four = lower.right(4);
    return two == QLatin1String("wt") || two == QLatin1String("js") || four == QLatin1String("html")
        || four == QLatin1String("shtm") || lower.right(5) == QLatin1String("shtml");
}
