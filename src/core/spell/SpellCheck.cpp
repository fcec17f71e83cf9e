#include "core/spell/SpellCheck.h"

#include "core/spell/WordDictionary.h"

#include <cmath>

namespace {

// The characters that start a pattern of the cleaning table; a piece without
// any of them is its own cleaned form, which is the case of most words.
bool mayNeedCleaning(QChar c)
{
    switch (c.unicode()) {
    case u'.': case u'h': case u',': case u'?': case u'(': case u')': case u';': case u'/': case u'\\':
    case u'\'': case u':': case u'-': case u'"': case u'\r': case u'\n': case u'\t': case u' ': case u'+':
    case u'=': case u'!': case u'&':
        return true;
    default:
        return c >= u'0' && c <= u'9';
    }
}

// "&H" followed by one or more of A-F in either case: the only numeric
// literal left once the digits are gone.
bool isHexLiteral(QStringView text)
{
    text = text.trimmed();
    if (text.size() < 3 || text[0] != u'&' || text[1] != u'H')
        return false;
    for (QChar c : text.sliced(2)) {
        const char16_t u = c.unicode();
        if (!((u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f')))
            return false;
    }
    return true;
}

bool isWordCharacter(QChar c) { return c.isLetterOrNumber() || c.isMark(); }

// Whether needle occurs in haystack: a plain loop, since both are a few
// letters long and the general search's set-up cost more than the search
// (pass 3 calls it for most of the 74,000 words).
bool occursIn(const char16_t* haystack, qsizetype haystackLength, const char16_t* needle, qsizetype needleLength)
{
    for (qsizetype at = 0; at + needleLength <= haystackLength; ++at) {
        qsizetype k = 0;
        while (k < needleLength && haystack[at + k] == needle[k])
            ++k;
        if (k == needleLength)
            return true;
    }
    return false;
}

} // namespace

QString CleanSpellingWord(const QString& piece)
{
    if (std::none_of(piece.cbegin(), piece.cend(), mayNeedCleaning))
        return piece;
    QString w = piece;
    // The table's order matters: an earlier step can make or break a later
    // step's pattern ("ht.tp://" still loses "http://").
    w.remove(u'.');
    w.remove(QStringLiteral("http://"));
    w.remove(u',');
    w.remove(u'?');
    for (const char16_t c : {u'(', u')', u';', u'/', u'\\'})
        w.replace(QChar(c), u' ');
    w.remove(QStringLiteral("'s"));
    w.remove(QStringLiteral("'ve"));
    w.replace(u':', u' ');
    w.remove(QStringLiteral("'ll"));
    w.remove(QStringLiteral("'m"));
    for (const char16_t c : {u'-', u'"', u'\r', u'\n', u'\t'})
        w.replace(QChar(c), u' ');
    w.replace(QStringLiteral("  "), QStringLiteral(" "));  // one pass: three spaces leave two
    w.remove(u'+');
    w.remove(u'=');
    w.removeIf([](QChar c) { return c >= u'0' && c <= u'9'; });
    w.remove(u'!');
    if (isHexLiteral(w))
        return QString();
    return w.trimmed();
}

QStringList SpellingWords(const QString& text)
{
    QString spaced = text;
    spaced.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    QStringList words;
    qsizetype start = 0;
    for (;;) {
        const qsizetype space = spaced.indexOf(u' ', start);
        const qsizetype end = space < 0 ? spaced.size() : space;
        words.append(CleanSpellingWord(spaced.sliced(start, end - start)));
        if (space < 0)
            break;
        start = space + 1;
    }
    return words;
}

bool WordList::Add2list(const QString& text)
{
    const QString word = text.trimmed();
    if (word.isEmpty() || word.size() > 250)
        return false;
    if (m_lower.contains(word.toLower()))
        return false;
    m_lower.insert(word.toLower());
    m_words.append(word);
    return true;
}

QStringList CheckSpelling(const QString& text, const WordDictionary& dictionary)
{
    WordList wrong;
    int letter = 0;
    for (const QString& word : SpellingWords(text)) {
        letter = LetterIndex(word, letter);
        if (!word.isEmpty() && !dictionary.contains(letter, word))
            wrong.Add2list(word);
    }
    return wrong.words();
}

double SuggestionFactor(int pass) { return pass == 1 ? 0.8 : pass == 2 ? 0.6 : 0.7; }

int SuggestionThreshold(int length, double factor)
{
    // nearbyint rounds a half to the even neighbour in the default rounding mode
    return qMax(2, int(std::nearbyint(double(length) * factor)));
}

QStringList SuggestionPass(const WordDictionary& dictionary, const QString& word, int pass)
{
    QStringList found;
    if (word.isEmpty())
        return found;
    const QString w = word.toLower();
    const qsizetype length = w.size();
    const int m = SuggestionThreshold(int(length), SuggestionFactor(pass));

    qsizetype first = 0;
    qsizetype count = qsizetype(dictionary.words().size());
    if (pass != 3)
        std::tie(first, count) = dictionary.letterSlots(LetterIndex(w, 0));

    const std::vector<QString>& lower = dictionary.lowerWords();
    QString listed;  // the accepted words run together, as spelled in the dictionary
    const char16_t* wp = reinterpret_cast<const char16_t*>(w.constData());
    for (qsizetype slot = first; slot < first + count; ++slot) {
        const QString& c = lower[std::size_t(slot)];
        const qsizetype lc = c.size();
        const qsizetype diff = lc > length ? lc - length : length - lc;
        // Beyond two letters of difference no rule accepts a candidate.
        if (diff > 2)
            continue;
        bool accept = false;
        const char16_t* cp = reinterpret_cast<const char16_t*>(c.constData());
        const bool contained = lc >= length ? occursIn(cp, lc, wp, length) : occursIn(wp, length, cp, lc);
        if (contained) {
            accept = true;  // diff <= 2 already
        } else if (diff <= 1) {
            qsizetype j = 0;
            for (qsizetype p = 0; p < length; ++p) {
                if ((p < lc && cp[p] == wp[p]) || (p + 1 < lc && cp[p + 1] == wp[p]))
                    ++j;
            }
            if (j > m) {
                accept = j >= length - 2;
            } else if (j == m && lc == length) {
                for (qsizetype p = 0; p + 1 < length && !accept; ++p)
                    accept = occursIn(cp, lc, wp + p, qMin<qsizetype>(m - 1, length - p));
            }
        }
        if (!accept)
            continue;
        const QString& spelled = dictionary.words()[std::size_t(slot)];
        if (listed.contains(c))
            continue;
        found.append(spelled);
        listed += spelled;
    }
    return found;
}

Suggestions Suggest(const WordDictionary& dictionary, const QString& word)
{
    Suggestions result;
    for (int pass = 1; pass <= kSuggestionPasses; ++pass) {
        result.pass = pass;
        result.words = SuggestionPass(dictionary, word, pass);
        if (!result.words.isEmpty())
            break;
    }
    return result;
}

QString SuggestionSearchingText(int pass)
{
    return pass == 2 ? QStringLiteral("Searching..") : QStringLiteral("Searching...");
}

QString SuggestionResultText(const Suggestions& found)
{
    if (found.words.isEmpty())
        return QStringLiteral("No Suggestions!");
    const QString n = QString::number(found.words.size());
    return found.pass == 3 ? n + QStringLiteral(" suggestions found !") : n + QStringLiteral(" Suggestions found!");
}

QString ReplaceWholeWord(const QString& text, const QString& word, const QString& replacement)
{
    if (word.isEmpty())
        return text;
    QString result;
    qsizetype from = 0;
    qsizetype copied = 0;
    for (;;) {
        const qsizetype at = text.indexOf(word, from);
        if (at < 0)
            break;
        const qsizetype end = at + word.size();
        const bool startsWord = at == 0 || !isWordCharacter(text[at - 1]);
        const bool endsWord = end == text.size() || !isWordCharacter(text[end]);
        if (startsWord && endsWord) {
            result += QStringView(text).sliced(copied, at - copied);
            result += replacement;
            copied = end;
            from = end;
        } else {
            from = at + 1;
        }
    }
    if (copied == 0)
        return text;
    result += QStringView(text).sliced(copied);
    return result;
}
