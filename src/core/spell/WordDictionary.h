// The spelling dictionary: 26 letter sets (A to Z) for the lookups and the
// flat word list in file order for the suggestion search, read from the
// dictionary file data/vltrspl.dat, whose bytes are stored in EBCDIC.
#pragma once

#include "core/spell/KeyedCollection.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <array>
#include <utility>
#include <vector>

// The EBCDIC-to-ASCII table of the POSIX dd utility (conv=ascii), a permutation of 0..255.
unsigned char EbcdicToAscii(unsigned char stored);
unsigned char AsciiToEbcdic(unsigned char plain);

// One stored line (without its CR LF) as text: each byte through the table,
// the result read in the Arabic code page (Windows-1256), U+001A made "a".
QString DecodeDictionaryLine(QByteArrayView stored);
// The inverse, for writing dictionary files: the text in Windows-1256, each
// byte through the inverse table. Characters the code page lacks become "?".
QByteArray EncodeDictionaryLine(const QString& text);

// The letter of a word: its first character upper-cased, "A" to "Z" giving 0
// to 25. Any other first character (digit, Arabic or accented letter, or none)
// has no letter of its own: the result is the previous index of the caller's run.
int LetterIndex(QStringView word, int previous);

// ProgramFolder()/data/vltrspl.dat.
QString DictionaryPath();

class WordDictionary {
public:
    static constexpr int kLetters = 26;
    static constexpr qsizetype kWordSlots = 100001;  // slots 0 to 100000

    // True once Load has run (even when it failed: a failed read is not repeated).
    bool isLoaded() const { return m_loaded; }
    // Starts anew with 26 empty letter sets and reads the file. False when it
    // could not be read (error() says why); the dictionary then holds no words.
    bool Load(const QString& path);
    // The reading of the file's bytes: one word per non-empty decoded line,
    // up to its first ":", into the set of its letter and the next slot.
    void ReadDictionaryBytes(QByteArrayView bytes);

    bool readable() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    QString path() const { return m_path; }

    // Non-empty lines read (may exceed the slots that hold words).
    qint32 wordCount() const { return m_wordCount; }
    // The words of the slots in use, and the same in lower case.
    const std::vector<QString>& words() const { return m_words; }
    const std::vector<QString>& lowerWords() const { return m_lowerWords; }

    KeyedCollection& letterSet(int letter) { return m_sets[std::size_t(letter)]; }
    const KeyedCollection& letterSet(int letter) const { return m_sets[std::size_t(letter)]; }
    bool contains(int letter, const QString& word) const { return m_sets[std::size_t(letter)].contains(word); }

    // The slots of a letter's words: S(k) = size(0) + ... + size(k-1) and
    // size(k), cut to the slots that hold words (a file that breaks the A-to-Z
    // order makes the range wrong but never out of bounds).
    std::pair<qsizetype, qsizetype> letterSlots(int letter) const;

private:
    std::array<KeyedCollection, kLetters> m_sets;
    std::vector<QString> m_words;
    std::vector<QString> m_lowerWords;
    qint32 m_wordCount = 0;
    bool m_loaded = false;
    QString m_error;
    QString m_path;
};
