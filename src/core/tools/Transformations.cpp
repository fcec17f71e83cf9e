/*
 * Applies the editor's text transformations, each a pure function from one string to another. They
 * cover case changes, reversals, merging and sorting lines, deleting classes of characters,
 * removing repeats, and spreading characters out. Surrogate pairs are stepped over whole through
 * CharLength, so none of these splits a pair. Letter reversal goes further and keeps grapheme
 * clusters together. The per-character case changes share one helper that caches each character's
 * upper- and lower-case forms.
 */
#include "core/tools/Transformations.h"

#include <QCollator>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

namespace {

// The length of the character at i: 2 for a whole surrogate pair, else 1.
qsizetype CharLength(const QString& text, qsizetype i)
{
    // A high surrogate at the end of the text, or one followed by anything but a low surrogate,
    // counts as one.
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

// Only these four split words for ProperCase; punctuation stays inside a word, so "(HELLO" gives
// "(hello".
bool IsWordSeparator(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

} // namespace

QString UpperCase(const QString& text) { return text.toUpper(); }

QString LowerCase(const QString& text) { return text.toLower(); }

QString ProperCase(const QString& text)
{
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (IsWordSeparator(text.at(i))) {
            result += text.at(i++);
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && !IsWordSeparator(text.at(end)))
            ++end;
        const qsizetype first = CharLength(text, i);
        // The first character is cased as a whole, so a surrogate pair is upper-cased together.
        // Full mappings may make it longer.
        result += QStringView(text).sliced(i, first).toString().toUpper();
        result += QStringView(text).sliced(i + first, end - i - first).toString().toLower();
        i = end;
    }
    return result;
}

namespace {

// Sets the case of each character on its own: pick(index, upper, lower,
// character) chooses between the character's upper- and lower-case forms
// (full mappings: the upper case of ß is SS). A text holds few distinct
// characters, so each one's forms are mapped once: a string per character
// took 3 ms of CPU on a full text (bench/bench_transform.cpp).
template <typename Pick>
QString CaseByCharacter(const QString& text, Pick pick)
{
    struct Forms {
        QString upper;
        QString lower;
    };
    QHash<char32_t, Forms> forms;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0, index = 0; i < text.size(); ++index) {
        const qsizetype n = CharLength(text, i);
        const QStringView c = QStringView(text).sliced(i, n);
        // The key is the code point, so a pair and a single unit are looked up in the same table.
        const char32_t code = n == 2 ? QChar::surrogateToUcs4(c[0], c[1]) : c[0].unicode();
        auto it = forms.constFind(code);
        if (it == forms.constEnd())
            it = forms.insert(code, Forms{c.toString().toUpper(), c.toString().toLower()});
        result += pick(index, QStringView(it->upper), QStringView(it->lower), c);
        i += n;
    }
    return result;
}

} // namespace

QString InverseCase(const QString& text)
{
    return CaseByCharacter(text, [](qsizetype, QStringView upper, QStringView lower, QStringView c) {
        // A character that differs from its upper form is raised. Any other is lowered, including
        // digits, whose forms equal them: "aB1" gives "Ab1".
        return upper != c ? upper : lower;
    });
}

QString ZigZagCase(const QString& text)
{
    // counted from 1: odd positions lower case, even ones upper case
    return CaseByCharacter(text, [](qsizetype index, QStringView upper, QStringView lower, QStringView) {
        // index counts characters from 0, so "abcd" gives "aBcD".
        return index % 2 == 1 ? upper : lower;
    });
}

QString ReverseLetters(const QString& text)
{
    QString result;
    result.reserve(text.size());
    // Stepping back by grapheme boundaries keeps a letter with its combining marks, so they stay
    // after it in the result.
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = text.size();
    clusters.toEnd();
    while (end > 0) {
        const qsizetype start = clusters.toPreviousBoundary();
        if (start < 0 || start >= end)
            break;  // cannot happen for a valid finder; never loop
        result += QStringView(text).sliced(start, end - start);
        end = start;
    }
    // Only reached when the loop stopped early; the rest of the text is then added unchanged.
    if (end > 0)
        result += QStringView(text).first(end);
    return result;
}

QString ReverseWords(const QString& text)
{
    // Splitting on each single space keeps runs of spaces as empty words, so "a  b" becomes "b  a"
    // with its spacing intact.
    QStringList words = text.split(u' ');
    std::reverse(words.begin(), words.end());
    return words.join(u' ');
}

QString ReverseLines(const QString& text)
{
    // Only CR LF separates lines here; a lone LF stays within its line. Each line loses leading
    // and trailing spaces, but not tabs.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    for (QString& line : lines) {
        qsizetype begin = 0;
        qsizetype end = line.size();
        while (begin < end && line.at(begin) == u' ')
            ++begin;
        while (end > begin && line.at(end - 1) == u' ')
            --end;
        line = line.sliced(begin, end - begin);
    }
    std::reverse(lines.begin(), lines.end());
    return lines.join(QStringLiteral("\r\n"));
}

QString MergeLines(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A CR LF pair becomes one space, and a lone CR or LF one space too: "a\r\nb\nc" gives "a
        // b c".
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        result += c == u'\r' || c == u'\n' ? QChar(u' ') : c;
    }
    return result;
}

QString Sortlines(const QString& text, SortOrder order, const QLocale& locale)
{
    // The lines are views into text, which outlives them within this function.
    std::vector<QStringView> lines;
    const QStringView all(text);
    qsizetype start = 0;
    const auto take = [&](qsizetype end) {
        const QStringView line = all.sliced(start, end - start);
        if (std::any_of(line.begin(), line.end(), [](QChar c) { return c != u' '; }))
            lines.push_back(line);
    };
    // A line ends at CR, and an LF right after it is skipped. A lone LF stays inside its line, and
    // take drops blank lines and lines of spaces only.
    for (qsizetype i = 0; i < all.size(); ++i) {
        if (all[i] != u'\r')
            continue;
        take(i);
        if (i + 1 < all.size() && all[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < all.size())
        take(all.size());

    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The stable sort keeps lines that are equal ignoring case in their input order. Reversing for
    // Descending then puts those lines in reverse order.
    std::stable_sort(lines.begin(), lines.end(),
                     [&collator](QStringView a, QStringView b) { return collator.compare(a, b) < 0; });
    if (order == SortOrder::Descending)
        std::reverse(lines.begin(), lines.end());

    QString result;
    result.reserve(text.size());
    // Lines are joined by CR LF, with none after the last.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i)
            result += QStringLiteral("\r\n");
        result += lines[i];
    }
    return result;
}

QString DeleteSpaces(const QString& text)
{
    QString result = text;
    result.remove(u' ');
    return result;
}

QString DeleteTabs(const QString& text)
{
    QString result = text;
    result.remove(u'\t');
    return result;
}

QString UniqueCharacters(const QString& text)
{
    QString result;
    QSet<char32_t> seen;
    // Each code point is kept at its first occurrence, in order, and its later copies are dropped.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = CharLength(text, i);
        const char32_t c = n == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        if (!seen.contains(c)) {
            seen.insert(c);
            result += QStringView(text).sliced(i, n);
        }
        i += n;
    }
    return result;
}

QString DeleteLetters(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Everything but ASCII digits and the four separators is removed, punctuation included.
        if ((u >= u'0' && u <= u'9') || u == u'\r' || u == u'\n' || u == u' ' || u == u'\t')
            kept += c;
    }
    // These are three fixed passes rather than a loop: a run of five spaces becomes three, then
    // two, then one.
    kept.replace(QStringLiteral("   "), QStringLiteral(" "));
    kept.replace(QStringLiteral("  "), QStringLiteral(" "));
    kept.replace(QStringLiteral("  "), QStringLiteral(" "));
    return kept;
}

QString DeleteDigits(const QString& text)
{
    QString result;
    result.reserve(text.size());
    // Only ASCII digits are removed.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            result += c;
    return result;
}

QString ExpandText(const QString& text, int n)
{
    // n is clamped to 1..100, so the result is at most 100 times as long: "ab" with 2 gives
    // "aabb".
    n = std::clamp(n, 1, 100);
    QString result;
    result.reserve(text.size() * n);
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = CharLength(text, i);
        const QStringView c = QStringView(text).sliced(i, length);
        for (int k = 0; k < n; ++k)
            result += c;
        i += length;
    }
    return result;
}

QString WidenText(const QString& text, int n)
{
    n = std::clamp(n, 1, 100);
    QString result;
    result.reserve(text.size() * (n + 1));
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = CharLength(text, i);
        result += QStringView(text).sliced(i, length);
        for (int k = 0; k < n; ++k)
            result += u' ';
        i += length;
    }
    // Each character is followed by n spaces and the final space is then cut: "ab" with 1 gives "a
    // b".
    result.chop(1);
    return result;
}
