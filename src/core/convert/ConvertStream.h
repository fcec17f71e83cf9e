// The conversions by name, and a converter for text of any length that
// arrives as UTF-8 in pieces (the velotra-convert program).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <span>
#include <vector>

class ShorthandStream;

enum class ConversionMode { ToVelotra, ToArabic, ToQalam, FixArabic, FixEnglish, ToSms, Calculate, Words, Roman };

struct ConversionModeInfo {
    ConversionMode mode;
    const char* name;         // as given on the command line
    const char* description;  // one line for the usage text
};

std::span<const ConversionModeInfo> ConversionModes();
std::optional<ConversionMode> ConversionModeFromName(QStringView name);

QString ConvertText(ConversionMode mode, const QString& text);
// Modes that read each line on its own (an expression, a number) and write
// one result line in its place, keeping the line end.
bool ConvertsEachLineAlone(ConversionMode mode);
// Modes whose result is the result of each character on its own, joined.
bool ConvertsEachCharacterAlone(ConversionMode mode);

// Whether converting text[0, pos) and text[pos, end) apart gives the same as
// converting the whole text (never inside a surrogate pair).
bool CanSplitAt(ConversionMode mode, QStringView text, qsizetype pos);

// Decodes UTF-8 as it arrives, converts it in pieces cut where the conversion
// allows, and hands the UTF-8 result to a sink. Memory stays at about the
// piece size, unless the text has no place to cut for that long (a single
// line of shorthand text without a comma or line end, say).
class ConvertStream {
public:
    // Receives UTF-8 output; returns false when it could not take it.
    using Sink = std::function<bool(const char* data, qsizetype size)>;
    enum class Status { Ok, InvalidUtf8, OutputFailed };

    ConvertStream(ConversionMode mode, Sink sink, qsizetype pieceChars = 1 << 20);
    ~ConvertStream();

    // On invalid UTF-8 the text before the bad sequence is converted and
    // handed over, and every later call fails.
    Status write(const char* data, qsizetype size);
    // The end of the input: converts and hands over what is left.
    Status finish();
    // Converts and hands over everything up to the last line feed written so
    // far (a line end is a place to cut in every mode), for input that
    // arrives a line at a time and must not wait for a full piece.
    Status flushLines();

    // With InvalidUtf8: the offset of the first byte of the bad sequence,
    // counted from the first byte ever written.
    qint64 errorOffset() const { return m_errorOffset; }

private:
    // Finishes the sequence that the previous write cut off with the first
    // bytes of this one, decoding it to out. Returns how many bytes of data
    // it took; 0 when the sequence is still unfinished (the bytes join the
    // carry and the write counts as consumed); -1 when it is invalid (the
    // error offset is set).
    int joinCarry(const unsigned char* data, qsizetype size, char16_t*& out);
    Status decode(const unsigned char* data, qsizetype size);
    Status flush(bool all);
    Status convertDirect(const unsigned char* data, qsizetype size);
    Status convertQalam(const unsigned char* data, qsizetype size);
    void appendQalam(const char16_t* units, qsizetype count);
    void appendQalamRun();
    void appendConverted(const char16_t* units, qsizetype count);
    // A sequence the table loops leave to decoding on its own (longer than two
    // bytes, cut off by the end of the piece, or bad): its length, with its
    // units; 0 when cut off (kept for the next piece); -1 when bad (noted).
    int decodeLeftover(const unsigned char* p, const unsigned char* end, const unsigned char* data, char16_t* units,
                       qsizetype* count);
    Status convertAndHandOver(qsizetype count);
    Status handOver(const char16_t* units, qsizetype count);

    ConversionMode m_mode;
    Sink m_sink;
    qsizetype m_pieceChars;
    qsizetype m_threshold;
    QString m_pending;           // decoded, not yet converted
    unsigned char m_carry[4]{};  // the start of a sequence that a write cut off
    int m_carryLength = 0;
    qint64 m_consumed = 0;       // input bytes before the current write
    qint64 m_errorOffset = -1;

    // Modes that convert each character on its own go from UTF-8 straight
    // to UTF-8: the result of every character below U+0800 (one or two
    // bytes of input), taken once from the conversion itself, at most 7
    // bytes, padded to 8 so that each is written with one store.
    struct ByteEntry {
        char bytes[7];
        unsigned char length;
    };
    std::vector<ByteEntry> m_byteMap;  // empty: the UTF-16 way
    QByteArray m_out;
    // to-qalam goes from UTF-8 straight to UTF-8 too, one character at a
    // time from a table; only a run of a's is held until it ends.
    bool m_qalam = false;
    qint64 m_qalamRun = 0;  // a's read and not yet written
    // to-sms reads the text as it comes, with no need for a place to cut.
    std::unique_ptr<ShorthandStream> m_shorthand;
    std::u16string m_units;
};
