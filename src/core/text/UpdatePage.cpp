/*
 * Finds the title of a fetched HTML page and sorts it into three answers. HtmlPageTitle decodes
 * the page as UTF-8, takes the first title element, resolves its character references and
 * collapses its white space; ReadUpdateTitle then compares that text with kVersionTitle.
 */
#include "core/text/UpdatePage.h"

#include "core/text/Product.h"

#include <QRegularExpression>

namespace {

QString decodeReferences(const QString& text)
{
    // Decimal, hexadecimal and named references; a name not listed below, such as &copy;, is
    // copied out unchanged.
    static const QRegularExpression reference(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|[a-zA-Z]+);"));
    QString out;
    qsizetype from = 0;
    for (auto it = reference.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(from, m.capturedStart() - from);
        const QString name = m.captured(1);
        QString replacement = m.captured(0);
        if (name.startsWith(u'#')) {
            bool ok = false;
            const uint code = (name.size() > 1 && (name[1] == u'x' || name[1] == u'X')) ? name.mid(2).toUInt(&ok, 16)
                                                                                          : name.mid(1).toUInt(&ok, 10);
            // Zero, surrogate values and values above U+10FFFF, such as &#xD800;, are kept as
            // written.
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                const char32_t c = code;
                replacement = QString::fromUcs4(&c, 1);
            }
        } else if (name == QLatin1String("amp")) {
            replacement = QStringLiteral("&");
        } else if (name == QLatin1String("lt")) {
            replacement = QStringLiteral("<");
        } else if (name == QLatin1String("gt")) {
            replacement = QStringLiteral(">");
        } else if (name == QLatin1String("quot")) {
            replacement = QStringLiteral("\"");
        } else if (name == QLatin1String("apos")) {
            replacement = QStringLiteral("'");
        } else if (name == QLatin1String("nbsp")) {
            // A plain space, so simplified() folds it with its neighbours.
            replacement = QStringLiteral(" ");
        }
        out += replacement;
        from = m.capturedEnd();
    }
    out += QStringView(text).mid(from);
    return out;
}

} // namespace

QString HtmlPageTitle(const QByteArray& html)
{
    // Non-greedy, so the first closing tag ends the match; attributes and line breaks inside the
    // title are accepted.
    static const QRegularExpression title(QStringLiteral("<title(?:\\s[^>]*)?>(.*?)</title\\s*>"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = title.match(QString::fromUtf8(html));
    if (!m.hasMatch())
        return QString();
    return decodeReferences(m.captured(1)).simplified();
}

UpdateAnswer ReadUpdateTitle(const QString& title)
{
    // Only a title starting with lowercase v is an update page; any such title other than
    // kVersionTitle means a newer version.
    if (!title.startsWith(u'v'))
        return UpdateAnswer::NotAnUpdatePage;
    if (title == QLatin1String(kVersionTitle))
        return UpdateAnswer::UpToDate;
    return UpdateAnswer::NewVersion;
}
