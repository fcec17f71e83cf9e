// What a text is made of: words, characters, spaces, digits, lines, tabs,
// Arabic and English letters and other characters.
#pragma once

#include <QString>
#include <QStringView>

// Words of a text: spaces and line breaks between words, a final line break
// adding none. 0 only for a text of spaces.
int WordCount(const QString& text);

// The summary, one item a line, each line ended by CR LF; "" for an empty text.
QString TextInformation(const QString& text);

// The summary joined into one line, as the editor's tooltip shows it.
QString TextInformationTooltip(const QString& text);

// How many characters of each class a text holds; adds up over pieces.
struct CharCounts {
    int english = 0;
    int arabic = 0;
    int spaces = 0;
    int crs = 0;
    int lfs = 0;
    int tabs = 0;
    int digits = 0;
    int special = 0;
    CharCounts& operator+=(const CharCounts& other);
    CharCounts& operator-=(const CharCounts& other);
};
CharCounts countCharacters(QStringView text);

// The summary of a text that changes a little at a time (the editor's
// tooltip at every keystroke), kept up to date by each change instead of
// counting the whole text again. information() and tooltip() give what
// TextInformation() and TextInformationTooltip() give for the same text.
class TextTally {
public:
    void reset(const QString& text);
    // `text` is the new text: at `position`, `removed` gave way to the
    // `added` characters there now.
    void update(const QString& text, qsizetype position, QStringView removed, qsizetype added);
    QString information(const QString& text) const;
    QString tooltip(const QString& text) const;

private:
    int words(const QString& text) const;
    CharCounts m_counts;
    qint64 m_squeezedRuns = 0;  // each run of spaces of the whole text, squeezed, summed
};
