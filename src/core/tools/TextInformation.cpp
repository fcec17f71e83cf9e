#include "core/tools/TextInformation.h"

#include "core/text/TextHelpers.h"

namespace {

struct CharCounts {
    int english = 0;
    int arabic = 0;
    int spaces = 0;
    int crs = 0;
    int lfs = 0;
    int tabs = 0;
    int digits = 0;
    int special = 0;
};

bool isArabicLetter(char16_t c) { return (c >= 0x0621 && c <= 0x063A) || (c >= 0x0641 && c <= 0x064A); }

CharCounts countCharacters(const QString& text)
{
    CharCounts n;
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            ++n.english;
        else if (isArabicLetter(c))
            ++n.arabic;
        else if (c == u' ')
            ++n.spaces;
        else if (c == u'\r')
            ++n.crs;
        else if (c == u'\n')
            ++n.lfs;
        else if (c == u'\t')
            ++n.tabs;
        else if (c >= u'0' && c <= u'9')
            ++n.digits;
        else if (c > 32)
            ++n.special;  // punctuation, symbols, marks, other scripts
        // other control characters count in none of the classes
    }
    return n;
}

} // namespace

namespace {

// The squeezing of spaces (two to one, then three to one, then two to one,
// each a single pass) changes each run of spaces on its own: a run of k
// spaces ends as this many.
int squeezedRun(int k)
{
    k = (k + 1) / 2;
    k -= 2 * (k / 3);
    return (k + 1) / 2;
}

// Counted on the runs of spaces instead of building the squeezed text: the
// editor's tooltip counts the words of the whole text at every change.
int wordCountOf(QStringView text)
{
    const qsizetype length = text.size();
    int spaces = 0;
    int breaks = 0;
    bool onlySpaces = true;
    for (qsizetype i = 0; i < length;) {
        const QChar c = text[i];
        if (c == u' ') {
            qsizetype j = i;
            while (j < length && text[j] == u' ')
                ++j;
            spaces += squeezedRun(int(j - i));
            i = j;
            continue;
        }
        onlySpaces = false;
        if (c == u'\r')
            ++breaks;
        ++i;
    }
    if (onlySpaces)
        return 0;
    // the second-to-last character of the squeezed text
    bool endsWithLineBreak = false;
    if (text[length - 1] != u' ') {
        endsWithLineBreak = length >= 2 && text[length - 2] == u'\r';
    } else {
        qsizetype run = 0;
        while (text[length - 1 - run] == u' ')
            ++run;
        if (squeezedRun(int(run)) == 1)
            endsWithLineBreak = text[length - 1 - run] == u'\r';
    }
    const int count = endsWithLineBreak ? spaces + breaks : spaces + breaks + 1;
    return count == 0 ? 1 : count;
}

} // namespace

int WordCount(const QString& text) { return wordCountOf(text); }

QString TextInformation(const QString& text)
{
    if (text.isEmpty())
        return QString();
    const CharCounts n = countCharacters(text);
    const int characters = int(text.size()) - n.lfs - n.tabs - n.crs;
    const int letters = characters - n.spaces;  // digits and symbols included

    QString out;
    const auto line = [&out](int number, const char* what) {
        out += QString::number(number) + QLatin1String(what) + QLatin1String("\r\n");
    };
    if (n.spaces != text.size())  // a text of spaces only has no words
        line(wordCountOf(TrimSpaces(text)), " Words");
    if (n.spaces == 0)
        line(characters, " Characters");
    else if (characters == n.spaces)
        line(n.spaces, " Spaces");
    else
        out += QStringLiteral("%1 Characters ( %2 Letters + %3 Spaces)\r\n").arg(characters).arg(letters).arg(n.spaces);
    if (n.digits)
        line(n.digits, " Numerics");
    if (n.lfs)
        line(n.lfs + 1, " Lines");
    if (n.tabs)
        line(n.tabs, " Tabs");
    if (n.arabic && n.arabic != letters)
        line(n.arabic, " Arabic Letters");
    if (n.english && n.english != letters)
        line(n.english, " English Letters");
    if (n.special)
        line(n.special, " Special Caracters");
    return out;
}

QString TextInformationTooltip(const QString& text)
{
    QString tip = TextInformation(text);
    tip.replace(QLatin1String("\r\n"), QLatin1String(", "));
    tip = u' ' + tip + u' ';
    tip.replace(QLatin1String(",  "), QLatin1String(" "));
    return tip;
}
