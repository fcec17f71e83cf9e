/*
 * Reads the dictionary file: each byte goes through the EBCDIC table and then the Arabic code
 * page, and each line becomes a word. The word goes into the letter set chosen by LetterIndex and,
 * while slots remain, into the flat lists used by the suggestion search. The conversion tables are
 * built on the first call to tables() and shared by decoding and encoding. Load clears all state
 * and calls ReadDictionaryBytes; letterSlots then maps a letter to its stretch of the flat list by
 * adding up the sizes of the sets before it.
 */
#include "core/spell/WordDictionary.h"

#include "core/text/ProgramFolder.h"
#include "core/text/TextFiles.h"

#include <QFile>

namespace {

constexpr unsigned char kEbcdicToAscii[256] = {
    0x00, 0x01, 0x02, 0x03, 0x9C, 0x09, 0x86, 0x7F, 0x97, 0x8D, 0x8E, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
    0x10, 0x11, 0x12, 0x13, 0x9D, 0x85, 0x08, 0x87, 0x18, 0x19, 0x92, 0x8F, 0x1C, 0x1D, 0x1E, 0x1F,
    0x80, 0x81, 0x82, 0x83, 0x84, 0x0A, 0x17, 0x1B, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x05, 0x06, 0x07,
    0x90, 0x91, 0x16, 0x93, 0x94, 0x95, 0x96, 0x04, 0x98, 0x99, 0x9A, 0x9B, 0x14, 0x15, 0x9E, 0x1A,
    0x20, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xD5, 0x2E, 0x3C, 0x28, 0x2B, 0x7C,
    0x26, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0xB0, 0xB1, 0x21, 0x24, 0x2A, 0x29, 0x3B, 0x7E,
    0x2D, 0x2F, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xCB, 0x2C, 0x25, 0x5F, 0x3E, 0x3F,
    0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xC1, 0xC2, 0x60, 0x3A, 0x23, 0x40, 0x27, 0x3D, 0x22,
    0xC3, 0x61, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9,
    0xCA, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x70, 0x71, 0x72, 0x5E, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0,
    0xD1, 0xE5, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0xD2, 0xD3, 0xD4, 0x5B, 0xD6, 0xD7,
    0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF, 0xE0, 0xE1, 0xE2, 0xE3, 0xE4, 0x5D, 0xE6, 0xE7,
    0x7B, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0xE8, 0xE9, 0xEA, 0xEB, 0xEC, 0xED,
    0x7D, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0xEE, 0xEF, 0xF0, 0xF1, 0xF2, 0xF3,
    0x5C, 0x9F, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9,
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF,
};

// decode combines both steps, so decoding a line takes one lookup per byte; encode reverses the
// table alone, because EncodeDictionaryLine applies the code page itself.
struct Tables {
    char16_t decode[256];       // stored byte -> character of the decoded line
    unsigned char encode[256];  // plain byte -> stored byte
    Tables()
    {
        QByteArray plain(256, '\0');
        for (int b = 0; b < 256; ++b)
            plain[b] = char(b);
        // Decoding all 256 byte values at once gives the code page's character for each; if the
        // result is not exactly 256 characters long, the byte value itself is used as the
        // character.
        const QString chars = DecodeCodePage1256(plain);
        for (int b = 0; b < 256; ++b) {
            const unsigned char t = kEbcdicToAscii[b];
            decode[b] = t == 0x1A ? u'a' : chars.size() == 256 ? char16_t(chars[t].unicode()) : char16_t(t);
            // Writing encode at index t fills every entry exactly once only because each value
            // appears once in the table.
            encode[t] = static_cast<unsigned char>(b);
        }
    }
};

// Built on the first call and kept for the rest of the program's run.
const Tables& tables()
{
    static const Tables t;
    return t;
}

} // namespace

unsigned char EbcdicToAscii(unsigned char stored) { return kEbcdicToAscii[stored]; }
unsigned char AsciiToEbcdic(unsigned char plain) { return tables().encode[plain]; }

QString DecodeDictionaryLine(QByteArrayView stored)
{
    const Tables& t = tables();
    QString text(stored.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (const char c : stored)
        *out++ = t.decode[static_cast<unsigned char>(c)];
    return text;
}

QByteArray EncodeDictionaryLine(const QString& text)
{
    QByteArray bytes = EncodeCodePage1256(text);
    for (char& c : bytes)
        c = char(tables().encode[static_cast<unsigned char>(c)]);
    return bytes;
}

// For example "apple" and "Apple" give 0, "zebra" gives 25, and "3d" with previous 4 gives 4.
int LetterIndex(QStringView word, int previous)
{
    if (word.isEmpty())
        return previous;
    const char16_t c = word.front().unicode();
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a';
    return previous;
}

QString DictionaryPath() { return ProgramFolder() + QStringLiteral("/data/vltrspl.dat"); }

bool WordDictionary::Load(const QString& path)
{
    // Everything is reset before the file is opened, so a failed load leaves no words from an
    // earlier one, and isLoaded reports true either way.
    m_loaded = true;
    m_path = path;
    m_error.clear();
    for (KeyedCollection& set : m_sets)
        set = KeyedCollection();
    m_words.clear();
    m_lowerWords.clear();
    m_wordCount = 0;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        m_error = file.errorString();
        return false;
    }
    ReadDictionaryBytes(bytes);
    if (m_wordCount == 0) {
        m_error = QStringLiteral("it holds no words");
        return false;
    }
    return true;
}

void WordDictionary::ReadDictionaryBytes(QByteArrayView bytes)
{
    // letter carries over from line to line, so a word without its own letter joins the set of the
    // word before it; leading words of that kind fall into set 0.
    int letter = 0;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        qsizetype stop = end;
        if (stop > start && bytes[stop - 1] == '\r')
            --stop;  // lines end in CR LF; a lone LF ends one too
        const QByteArrayView stored = bytes.sliced(start, stop - start);
        start = next;
        if (stored.isEmpty())
            continue;  // an empty decoded line is skipped and not counted
        const QString line = DecodeDictionaryLine(stored);
        const qsizetype colon = line.indexOf(u':');
        const QString word = colon < 0 ? line : line.left(colon);
        letter = LetterIndex(word, letter);
        const QString lower = word.toLower();
        m_sets[std::size_t(letter)].addWithLowerCase(word, lower, QString());
        // Lines past the slot limit still reach their letter set and the count, but not the flat
        // lists.
        if (qsizetype(m_words.size()) < kWordSlots) {
            m_words.push_back(word);
            m_lowerWords.push_back(lower);
        }
        ++m_wordCount;
    }
}

std::pair<qsizetype, qsizetype> WordDictionary::letterSlots(int letter) const
{
    // Example: with A holding 3 words and B holding 2, letter 1 gives first 3 and count 2; if only
    // 4 slots hold words, the count is cut to 1.
    qsizetype first = 0;
    for (int k = 0; k < letter; ++k)
        first += m_sets[std::size_t(k)].size();
    const qsizetype stored = qsizetype(m_words.size());
    first = qMin(first, stored);
    return {first, qMin(m_sets[std::size_t(letter)].size(), stored - first)};
}
