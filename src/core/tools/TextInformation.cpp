#include "core/tools/TextInformation.h"

#include "core/text/TextHelpers.h"

#include <functional>

namespace {

bool isArabicLetter(char16_t c) { return (c >= 0x0621 && c <= 0x063A) || (c >= 0x0641 && c <= 0x064A); }

} // namespace

CharCounts countCharacters(QStringView text)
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

CharCounts& CharCounts::operator+=(const CharCounts& o)
{
    english += o.english;
    arabic += o.arabic;
    spaces += o.spaces;
    crs += o.crs;
    lfs += o.lfs;
    tabs += o.tabs;
    digits += o.digits;
    special += o.special;
    return *this;
}

CharCounts& CharCounts::operator-=(const CharCounts& o)
{
    english -= o.english;
    arabic -= o.arabic;
    spaces -= o.spaces;
    crs -= o.crs;
    lfs -= o.lfs;
    tabs -= o.tabs;
    digits -= o.digits;
    special -= o.special;
    return *this;
}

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

namespace {

// The runs of spaces of a text, each squeezed: the spaces part of its word count.
qint64 squeezedRunsOf(QStringView text)
{
    qint64 sum = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != u' ') {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < text.size() && text[j] == u' ')
            ++j;
        sum += squeezedRun(int(j - i));
        i = j;
    }
    return sum;
}

// The summary from the counts; `words` is asked only when the text has some.
QString informationOf(qsizetype size, const CharCounts& n, const std::function<int()>& words)
{
    if (size == 0)
        return QString();
    const int characters = int(size) - n.lfs - n.tabs - n.crs;
    const int letters = characters - n.spaces;  // digits and symbols included

    QString out;
    const auto line = [&out](int number, const char* what) {
        out += QString::number(number) + QLatin1String(what) + QLatin1String("\r\n");
    };
    if (n.spaces != size)  // a text of spaces only has no words
        line(words(), " Words");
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

QString tooltipOf(const QString& information)
{
    QString tip = information;
    tip.replace(QLatin1String("\r\n"), QLatin1String(", "));
    tip = u' ' + tip + u' ';
    tip.replace(QLatin1String(",  "), QLatin1String(" "));
    return tip;
}

} // namespace

QString TextInformation(const QString& text)
{
    return informationOf(text.size(), countCharacters(text), [&text] { return wordCountOf(TrimSpaces(text)); });
}

QString TextInformationTooltip(const QString& text) { return tooltipOf(TextInformation(text)); }

void TextTally::reset(const QString& text)
{
    m_counts = countCharacters(text);
    m_squeezedRuns = squeezedRunsOf(text);
}

void TextTally::update(const QString& text, qsizetype position, QStringView removed, qsizetype added)
{
    m_counts -= countCharacters(removed);
    m_counts += countCharacters(QStringView(text).sliced(position, added));
    // The runs of spaces that touch the change are counted again: before it,
    // the text is as it was; after it, it is the old text's end moved along.
    qsizetype left = position;
    while (left > 0 && text[left - 1] == u' ')
        --left;
    qsizetype right = position + added;
    while (right < text.size() && text[right] == u' ')
        ++right;
    const QStringView head = QStringView(text).sliced(left, position - left);
    const QStringView tail = QStringView(text).sliced(position + added, right - position - added);
    m_squeezedRuns -= squeezedRunsOf(head.toString() + removed.toString() + tail.toString());
    m_squeezedRuns += squeezedRunsOf(QStringView(text).sliced(left, right - left));
}

int TextTally::words(const QString& text) const
{
    // The count of the text without its leading and trailing spaces, which
    // holds every run of spaces but those two.
    qsizetype lead = 0;
    while (lead < text.size() && text[lead] == u' ')
        ++lead;
    if (lead == text.size())
        return 0;
    qsizetype trail = 0;
    while (text[text.size() - 1 - trail] == u' ')
        ++trail;
    const qint64 spaces = m_squeezedRuns - (lead ? squeezedRun(int(lead)) : 0) - (trail ? squeezedRun(int(trail)) : 0);
    const qsizetype last = text.size() - 1 - trail;  // the last character that is no space
    const bool endsWithLineBreak = last - 1 >= lead && text[last - 1] == u'\r';
    const qint64 count = spaces + m_counts.crs + (endsWithLineBreak ? 0 : 1);
    return count == 0 ? 1 : int(count);
}

QString TextTally::information(const QString& text) const
{
    return informationOf(text.size(), m_counts, [&] { return words(text); });
}

QString TextTally::tooltip(const QString& text) const { return tooltipOf(information(text)); }
