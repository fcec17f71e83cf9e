/*
 * Converts UTF-8 input to UTF-8 output for one mode, piece by piece, handing each converted piece
 * to a sink. The constructor fixes the path: a byte table for modes that map each character alone
 * (when every entry fits), a byte table with a run of a's carried across writes for to-qalam, a
 * ShorthandStream for to-sms, and otherwise decoding into m_pending and converting up to a place
 * where CanSplitAt allows a cut. An unfinished sequence at the end of a write waits in m_carry.
 * After the first invalid byte, write, flushLines and finish return InvalidUtf8. finish converts
 * what is held back.
 */
#include "core/convert/ConvertStream.h"

#include "core/convert/LayoutCorrection.h"
#include "core/convert/Qalam.h"
#include "core/convert/Sms.h"
#include "core/convert/Velotra.h"
#include "core/text/Utf8.h"
#include "core/tools/Calculator.h"
#include "core/tools/NumberWords.h"
#include "core/tools/RomanNumerals.h"

#include <QRegularExpression>

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// These are the command line's mode names and help lines, in the order the help lists them;
// ConversionModeFromName searches this table.
constexpr std::array<ConversionModeInfo, 9> kModes{{
    {ConversionMode::ToVelotra, "to-velotra", "Arabic script to Velotra"},
    {ConversionMode::ToArabic, "to-arabic", "Velotra to Arabic script"},
    {ConversionMode::ToQalam, "to-qalam", "Arabic script to Qalam"},
    {ConversionMode::FixArabic, "fix-arabic", "text typed on the English layout, meant as Arabic"},
    {ConversionMode::FixEnglish, "fix-english", "text typed on the Arabic layout, meant as English"},
    {ConversionMode::ToSms, "to-sms", "English to text-message shorthand"},
    {ConversionMode::Calculate, "calc", "each line an expression; its result (empty: cannot be computed)"},
    {ConversionMode::Words, "words", "each line a number; its English words (empty: not a number)"},
    {ConversionMode::Roman, "roman", "each line a whole number; its Roman numeral (empty: refused)"},
}};

// pos must lie between 1 and the size minus 1; CanSplitAt checks this before calling.
bool splitsSurrogatePair(QStringView text, qsizetype pos)
{
    return text[pos - 1].isHighSurrogate() && text[pos].isLowSurrogate();
}

// Converts one line for the line modes; any other mode returns the line unchanged.
QString ConvertLine(ConversionMode mode, const QString& line)
{
    switch (mode) {
    case ConversionMode::Calculate:
        return EvaluateExpression(line);
    case ConversionMode::Words: {
        // Text that IsNumberText accepts is written out in words.
        if (IsNumberText(line))
            return NumberToWordsCleaned(line);
        // A number with two decimal points is told as such, other text gives nothing.
        static const QRegularExpression kMultiDecimal(QStringLiteral("^ *[-+]?[0-9,]*(\\.[0-9]*){2,} *$"));
        // The pattern takes optional spaces, a sign, digits and commas, then two or more groups of
        // a point and digits. "-1,000.5.25" matches; "1.5" and "1.2.x" do not.
        return kMultiDecimal.match(line).hasMatch() ? NumberToWordsCleaned(line) : QString();
    }
    case ConversionMode::Roman:
        // Roman gives no value for a number it refuses, and that line becomes empty.
        return Roman(line).value_or(QString());
    default:
        return line;
    }
}

// Each line (without its CR LF or LF) converted, the line ends kept.
QString ConvertLines(ConversionMode mode, const QString& text)
{
    QString out;
    qsizetype start = 0;
    // Allowing start to equal the size gives text that ends in a line feed a last, empty line,
    // whose result is still appended. For example, "2+2\n" converts "2+2", copies "\n", then
    // converts the empty line after it.
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        const bool last = end < 0;
        if (last)
            end = text.size();
        qsizetype lineEnd = end;
        // A CR is dropped only when it comes right before an LF; a lone CR, or one at the very
        // end, stays part of the line.
        if (!last && lineEnd > start && text[lineEnd - 1] == u'\r')
            --lineEnd;
        out += ConvertLine(mode, text.mid(start, lineEnd - start));
        if (last)
            break;
        // Copies the line end, CR LF or LF, as it was.
        out += QStringView(text).mid(lineEnd, end + 1 - lineEnd);
        start = end + 1;
    }
    return out;
}

} // namespace

bool ConvertsEachLineAlone(ConversionMode mode)
{
    return mode == ConversionMode::Calculate || mode == ConversionMode::Words || mode == ConversionMode::Roman;
}

std::span<const ConversionModeInfo> ConversionModes()
{
    return kModes;
}

std::optional<ConversionMode> ConversionModeFromName(QStringView name)
{
    for (const ConversionModeInfo& info : kModes) {
        if (name == QLatin1StringView(info.name))
            return info.mode;
    }
    return std::nullopt;
}

QString ConvertText(ConversionMode mode, const QString& text)
{
    switch (mode) {
    case ConversionMode::ToVelotra:
        return ArabicToVelotra(text);
    case ConversionMode::ToArabic:
        return VelotraToArabic(text);
    case ConversionMode::ToQalam:
        return ArabicToQalam(text);
    case ConversionMode::FixArabic:
        return CorrectToArabic(text);
    case ConversionMode::FixEnglish:
        return CorrectToEnglish(text);
    case ConversionMode::ToSms:
        return EnglishToSms(text);
    case ConversionMode::Calculate:
    case ConversionMode::Words:
    case ConversionMode::Roman:
        return ConvertLines(mode, text);
    }
    return text;
}

// Tells whether the text may be converted as two parts cut before pos; the two ends of the text
// always may.
bool CanSplitAt(ConversionMode mode, QStringView text, qsizetype pos)
{
    if (pos <= 0 || pos >= text.size())
        return true;
    switch (mode) {
    case ConversionMode::ToVelotra:
    case ConversionMode::FixArabic:
    case ConversionMode::FixEnglish:
        // one character at a time
        return !splitsSurrogatePair(text, pos);
    case ConversionMode::ToArabic:
        return VelotraToArabicCanSplitAt(text, pos);
    case ConversionMode::ToQalam:
        return ArabicToQalamCanSplitAt(text, pos);
    case ConversionMode::ToSms:
        // to-sms also asks its own rules, since a shorthand may span the cut.
        return !splitsSurrogatePair(text, pos) && EnglishToSmsCanSplitAt(text, pos);
    case ConversionMode::Calculate:
    case ConversionMode::Words:
    case ConversionMode::Roman:
        // Line modes are cut only right after a line feed, so no line is converted in two parts.
        return text[pos - 1] == u'\n';
    }
    return false;
}

bool ConvertsEachCharacterAlone(ConversionMode mode)
{
    return mode == ConversionMode::ToVelotra || mode == ConversionMode::FixArabic
        || mode == ConversionMode::FixEnglish;
}

// pieceChars below 1 is raised to 1. It is also the first threshold of pending UTF-16 units at
// which write tries to convert.
ConvertStream::ConvertStream(ConversionMode mode, Sink sink, qsizetype pieceChars)
    : m_mode(mode), m_sink(std::move(sink)), m_pieceChars(qMax<qsizetype>(pieceChars, 1)), m_threshold(m_pieceChars)
{
    // to-sms keeps its state across writes in the ShorthandStream.
    if (mode == ConversionMode::ToSms)
        m_shorthand = std::make_unique<ShorthandStream>();
    m_qalam = mode == ConversionMode::ToQalam;
    if (!ConvertsEachCharacterAlone(mode))
        return;
    // Builds the byte table for every code unit below U+0800, that is every character of one or
    // two UTF-8 bytes, by converting it alone. The fast loop copies 8 bytes of an entry at a time,
    // so an entry may hold at most 7. If any character converts to more, the table is dropped and
    // the decoding path is used.
    m_byteMap.resize(0x800);
    for (char16_t c = 0; c < 0x800; ++c) {
        const QByteArray bytes = ConvertText(mode, QString(QChar(c))).toUtf8();
        if (bytes.size() > 7) {
            m_byteMap.clear();
            return;
        }
        ByteEntry& entry = m_byteMap[c];
        std::memset(entry.bytes, 0, sizeof entry.bytes);
        std::memcpy(entry.bytes, bytes.constData(), bytes.size());
        entry.length = bytes.size();
    }
}

ConvertStream::~ConvertStream() = default;

ConvertStream::Status ConvertStream::write(const char* data, qsizetype size)
{
    if (m_errorOffset >= 0)
        return Status::InvalidUtf8;
    if (!m_byteMap.empty())
        return convertDirect(reinterpret_cast<const unsigned char*>(data), size);
    if (m_qalam)
        return convertQalam(reinterpret_cast<const unsigned char*>(data), size);
    // Every other mode decodes into m_pending first.
    const Status decoded = decode(reinterpret_cast<const unsigned char*>(data), size);
    if (decoded != Status::Ok) {
        // The text before the bad byte is still converted and handed over.
        return flush(true) == Status::OutputFailed ? Status::OutputFailed : decoded;
    }
    // to-sms hands everything decoded to the ShorthandStream at each write, and the stream keeps
    // what it still needs.
    if (m_shorthand)
        return flush(false);
    // The other modes wait until m_threshold units are pending, then convert up to the last
    // allowed cut.
    return m_pending.size() >= m_threshold ? flush(false) : Status::Ok;
}

ConvertStream::Status ConvertStream::flushLines()
{
    if (m_errorOffset >= 0)
        return Status::InvalidUtf8;
    if (!m_byteMap.empty() || m_shorthand || m_qalam)
        return Status::Ok;  // nothing is held back past a line end
    // Converts everything through the last line feed; the partial line after it stays pending.
    const qsizetype lineFeed = m_pending.lastIndexOf(u'\n');
    if (lineFeed < 0)
        return Status::Ok;
    return convertAndHandOver(lineFeed + 1);
}

ConvertStream::Status ConvertStream::finish()
{
    if (m_errorOffset >= 0)
        return Status::InvalidUtf8;
    if (m_qalam) {
        // to-qalam writes the run of a's it still holds, collapsed by QalamCollapsedRun.
        m_out.clear();
        appendQalamRun();
        if (!m_out.isEmpty() && !m_sink(m_out.constData(), m_out.size()))
            return Status::OutputFailed;
    }
    if (m_carryLength > 0) {
        // the input ends inside a sequence
        m_errorOffset = m_consumed - m_carryLength;
        // m_errorOffset now points at the first byte of the held sequence. The text decoded before
        // it is still converted and handed over.
        return flush(true) == Status::OutputFailed ? Status::OutputFailed : Status::InvalidUtf8;
    }
    return flush(true);
}

// Completes the sequence held in m_carry with the first bytes of data. It returns how many bytes
// of data it used, 0 when the sequence is still unfinished (the bytes taken are then held too), or
// -1 when it is invalid. For example, with D9 carried and data starting with 83, it decodes D9 83
// and returns 1.
int ConvertStream::joinCarry(const unsigned char* data, qsizetype size, char16_t*& out)
{
    unsigned char joined[8];
    std::memcpy(joined, m_carry, m_carryLength);
    // At most four bytes make one UTF-8 sequence, so data is taken only up to four bytes in all.
    const int taken = int(qMin<qsizetype>(size, 4 - m_carryLength));
    std::memcpy(joined + m_carryLength, data, taken);
    const int length = utf8::decodeOne(joined, joined + m_carryLength + taken, out);
    if (length < 0) {
        // The error offset counts from the start of the input and points at the held sequence's
        // first byte, which came from an earlier write.
        m_errorOffset = m_consumed - m_carryLength;
        return -1;
    }
    if (length == 0) {  // still unfinished: the write was tiny
        std::memcpy(m_carry + m_carryLength, data, taken);
        m_carryLength += taken;
        m_consumed += size;
        return 0;
    }
    // Only the bytes of the character that came from data, not from the carry, are returned.
    const int fromData = length - m_carryLength;
    m_carryLength = 0;
    return fromData;
}

ConvertStream::Status ConvertStream::decode(const unsigned char* data, qsizetype size)
{
    const qsizetype start = m_pending.size();
    // Each byte gives at most one UTF-16 unit (four bytes give two).
    m_pending.resize(start + size + m_carryLength);
    auto* const outBegin = reinterpret_cast<char16_t*>(m_pending.data());
    char16_t* out = outBegin + start;
    const unsigned char* p = data;
    const unsigned char* const end = data + size;

    if (m_carryLength > 0) {
        const int taken = joinCarry(data, size, out);
        if (taken <= 0) {
            // An unfinished or invalid join leaves m_pending as it was.
            m_pending.truncate(start);
            return taken < 0 ? Status::InvalidUtf8 : Status::Ok;
        }
        p += taken;
    }

    while (p < end) {
#if defined(__SSE2__)
        // ASCII, sixteen bytes at a time (the whole input of to-arabic and
        // to-sms, nearly): eight at a time, this loop took 17% of to-arabic's
        // time, and 10% so (perf).
        while (end - p >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            // Any byte with its top bit set ends the sixteen-byte ASCII stretch.
            if (_mm_movemask_epi8(bytes) != 0)
                break;
            const __m128i zero = _mm_setzero_si128();
            // Zero-extending each byte to 16 bits gives its UTF-16 unit: the low eight bytes go to
            // out, the high eight to out + 8.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
            out += 16;
            p += 16;
        }
#endif
        // ASCII, eight bytes at a time
        while (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            // A set top bit in any of the eight bytes means a non-ASCII byte among them.
            if (word & 0x8080808080808080ULL)
                break;
            for (int k = 0; k < 8; ++k)
                out[k] = p[k];
            out += 8;
            p += 8;
        }
        if (p == end)
            break;
        // From here on, one character at a time. A byte from C2 to DF followed by a continuation
        // byte is a whole two-byte character; for example, D9 83 gives (0x19 << 6) | 0x03 =
        // U+0643. C0 and C1 would be overlong, so they go to decodeOne with all longer sequences.
        const unsigned char b = *p;
        if (b < 0x80) {
            *out++ = b;
            ++p;
            continue;
        }
        // The common two-byte sequence (Arabic, Latin accents)
        if (b >= 0xC2 && b < 0xE0 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            *out++ = char16_t(((b & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
            continue;
        }
        const int length = utf8::decodeOne(p, end, out);
        if (length < 0) {
            // The offset is that of the bad byte from the start of the input. What was decoded
            // before it stays in m_pending, so the caller can still flush it.
            m_errorOffset = m_consumed + (p - data);
            m_pending.truncate(out - outBegin);
            return Status::InvalidUtf8;
        }
        if (length == 0) {
            // An unfinished sequence at the end of data is held for the next write, and decodeOne
            // produced no units for it.
            m_carryLength = int(end - p);
            std::memcpy(m_carry, p, m_carryLength);
            break;
        }
        p += length;
    }
    // m_consumed includes the bytes now held in the carry, which is why error offsets within the
    // carry subtract m_carryLength.
    m_consumed += size;
    m_pending.truncate(out - outBegin);
    return Status::Ok;
}

ConvertStream::Status ConvertStream::flush(bool all)
{
    // With to-sms, all pending text goes to the ShorthandStream; with all set, the stream also
    // gives out what it was holding back.
    if (m_shorthand) {
        m_units.clear();
        m_shorthand->convert(reinterpret_cast<const char16_t*>(m_pending.constData()), m_pending.size(), m_units);
        m_pending.clear();
        if (all)
            m_shorthand->finish(m_units);
        return handOver(m_units.data(), qsizetype(m_units.size()));
    }
    qsizetype cut = m_pending.size();
    if (!all) {
        // The last place where the text may be cut; not its end, which
        // depends on the next character to come.
        --cut;
        // For example, with 10 units pending, where CanSplitAt allows a cut at 6 but not at 7 to
        // 9, units 0 to 5 are converted and 6 to 9 stay.
        while (cut > 0 && !CanSplitAt(m_mode, m_pending, cut))
            --cut;
        // For example, with 100 units pending and no place to cut, write does not look again until
        // 200 are pending.
        if (cut == 0) {
            // Nowhere to cut yet: wait for twice as much before looking again.
            m_threshold = 2 * m_pending.size();
            return Status::Ok;
        }
    }
    // After a cut, or when everything is flushed, the threshold returns to the piece size.
    m_threshold = m_pieceChars;
    if (cut == 0)
        return Status::Ok;
    return convertAndHandOver(cut);
}

ConvertStream::Status ConvertStream::convertAndHandOver(qsizetype count)
{
    if (m_mode == ConversionMode::ToArabic) {
        // straight to UTF-8, and no copy of the piece
        const QStringView piece = QStringView(m_pending).left(count);
        // m_out is sized at 3 bytes per unit of the piece, and VelotraToArabicUtf8 returns the
        // number of bytes it wrote.
        m_out.resize(3 * count);
        const qsizetype size = VelotraToArabicUtf8(piece, m_out.data());
        m_pending.remove(0, count);
        if (size > 0 && !m_sink(m_out.constData(), size))
            return Status::OutputFailed;
        return Status::Ok;
    }
    // When the whole pending text is converted, it is passed as it is rather than copied with
    // left.
    const QString converted = ConvertText(m_mode, count == m_pending.size() ? m_pending : m_pending.left(count));
    m_pending.remove(0, count);
    return handOver(reinterpret_cast<const char16_t*>(converted.constData()), converted.size());
}

// UTF-16 to UTF-8 into m_out, and on to the sink.
ConvertStream::Status ConvertStream::handOver(const char16_t* units, qsizetype count)
{
    // With nothing to hand over, the sink is not called.
    if (count == 0)
        return Status::Ok;
    // Three bytes per unit cover every case: a unit below 0x800 gives at most 2 bytes, any other
    // single unit 3, and a surrogate pair 4 bytes for two units.
    m_out.resize(3 * count);
    auto* const begin = reinterpret_cast<unsigned char*>(m_out.data());
    unsigned char* out = begin;
    const char16_t* const end = units + count;
    for (const char16_t* p = units; p < end;) {
#if defined(__SSE2__)
        // ASCII, eight units at a time (to-sms writes little else)
        while (end - p >= 8) {
            const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            // A unit is ASCII when all its bits above the low seven are clear; all eight units
            // must be ASCII for the wide store.
            const __m128i high = _mm_and_si128(u, _mm_set1_epi16(static_cast<short>(0xFF80)));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF)
                break;
            // packus narrows the eight units to bytes, and storel writes exactly those eight.
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(u, u));
            out += 8;
            p += 8;
        }
        if (p == end)
            break;
#endif
        const char16_t c = *p++;
        if (c < 0x80) {
            *out++ = static_cast<unsigned char>(c);
        } else if (c < 0x800) {
            out[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
            out[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
            out += 2;
        } else if (QChar::isHighSurrogate(c) && p < end && QChar::isLowSurrogate(*p)) {
            // A high surrogate followed by a low one is one character above U+FFFF, written as
            // four bytes.
            const char32_t u = QChar::surrogateToUcs4(c, *p++);
            out[0] = static_cast<unsigned char>(0xF0 | (u >> 18));
            out[1] = static_cast<unsigned char>(0x80 | ((u >> 12) & 0x3F));
            out[2] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            out[3] = static_cast<unsigned char>(0x80 | (u & 0x3F));
            out += 4;
        } else {
            // a lone surrogate (never from valid input) is written as U+FFFD
            const char32_t u = QChar::isSurrogate(c) ? 0xFFFD : c;
            // This covers units from U+0800 up, written as three bytes.
            out[0] = static_cast<unsigned char>(0xE0 | (u >> 12));
            out[1] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            out[2] = static_cast<unsigned char>(0x80 | (u & 0x3F));
            out += 3;
        }
    }
    if (!m_sink(reinterpret_cast<const char*>(begin), out - begin))
        return Status::OutputFailed;
    return Status::Ok;
}

// Decodes the one sequence at p where a fast loop stopped. It sets m_errorOffset when the sequence
// is invalid, holds it in m_carry when it is unfinished, and otherwise gives its units and their
// count. It returns decodeOne's length.
int ConvertStream::decodeLeftover(const unsigned char* p, const unsigned char* end, const unsigned char* data,
                                  char16_t* units, qsizetype* count)
{
    char16_t* u = units;
    const int length = utf8::decodeOne(p, end, u);
    if (length < 0) {
        m_errorOffset = m_consumed + (p - data);
    } else if (length == 0) {
        m_carryLength = int(end - p);
        std::memcpy(m_carry, p, m_carryLength);
    }
    *count = u - units;
    return length;
}

void ConvertStream::appendConverted(const char16_t* units, qsizetype count)
{
    // Characters outside the byte table go through ConvertText one at a time.
    m_out += ConvertText(m_mode, QString(reinterpret_cast<const QChar*>(units), count)).toUtf8();
}

ConvertStream::Status ConvertStream::convertDirect(const unsigned char* data, qsizetype size)
{
    const unsigned char* p = data;
    const unsigned char* const end = data + size;
    const ByteEntry* const map = m_byteMap.data();
    m_out.clear();

    if (m_carryLength > 0) {
        char16_t units[2];
        char16_t* u = units;
        const int taken = joinCarry(data, size, u);
        if (taken <= 0)
            return taken < 0 ? Status::InvalidUtf8 : Status::Ok;
        // The character completed from the carry is converted through ConvertText, not the table.
        appendConverted(units, u - units);
        p += taken;
    }

    Status status = Status::Ok;
    while (p < end) {
        // Room for the fast loop: an input byte gives at most 7 output
        // bytes, and each store writes 8.
        const qsizetype done = m_out.size();
        // Each round handles at most 65,536 input bytes, so m_out grows by at most 7 bytes for
        // each of them plus 8.
        const qsizetype stretch = qMin<qsizetype>(end - p, 1 << 16);
        m_out.resize(done + 7 * stretch + 8);
        char* const outBegin = m_out.data();
        char* out = outBegin + done;
        // Stops one byte early so that the byte after p can always be read.
        const unsigned char* const stop = p + qMin<qsizetype>(stretch, end - 1 - p);
        while (p < stop) {
            // ASCII or a two-byte sequence, without a branch between them
            // (Arabic text alternates the two at every space).
            const unsigned b = p[0];
            const unsigned b1 = p[1];
            // The unsigned test b - 0xC2 < 0x1E holds for b from C2 to DF; with a continuation
            // byte after it, the two bytes form one character.
            const bool two = b - 0xC2u < 0x1Eu && (b1 & 0xC0u) == 0x80u;
            if (b >= 0x80 && !two)
                break;
            // In both cases the index is the character's code unit, below 0x800, so it stays
            // inside the table.
            const unsigned index = two ? (((b & 0x1Fu) << 6) | (b1 & 0x3Fu)) : b;
            const ByteEntry& e = map[index];
            // All 8 bytes are copied while out moves on by the entry's length only, so the extra
            // bytes are overwritten by the next entry or cut off by the truncate.
            std::memcpy(out, e.bytes, 8);
            out += e.length;
            p += 1 + two;
        }
        m_out.truncate(out - outBegin);
        // The round goes on when the input is done or when the fast loop only reached its stretch
        // limit with more than one byte left; otherwise p is at a byte the loop could not take.
        if (p == end || (p >= stop && p + 1 < end))
            continue;
        // A longer sequence, an unfinished one, a bad byte or the last byte.
        char16_t units[2];
        qsizetype count = 0;
        const int length = decodeLeftover(p, end, data, units, &count);
        if (length < 0)
            status = Status::InvalidUtf8;
        // When the sequence is invalid or unfinished, conversion stops; unfinished bytes wait in
        // the carry.
        if (length <= 0)
            break;
        appendConverted(units, count);
        p += length;
    }
    m_consumed += size;
    // Text converted before a bad byte is still handed to the sink.
    if (!m_out.isEmpty() && !m_sink(m_out.constData(), m_out.size()))
        return Status::OutputFailed;
    return status;
}

void ConvertStream::appendQalamRun()
{
    // QalamCollapsedRun gives how many a's the held run becomes; they are written and the run
    // starts again from zero.
    const qint64 count = QalamCollapsedRun(m_qalamRun);
    m_qalamRun = 0;
    if (count > 0)
        m_out.append(qsizetype(count), 'a');
}

// Characters that the fast loop does not take: of three or four bytes, or
// cut off by the last write.
void ConvertStream::appendQalam(const char16_t* units, qsizetype count)
{
    // A single unit below U+0800 takes its step from the table: an a-count adds to the run, and
    // anything else first writes the run, then its own bytes.
    if (count == 1 && units[0] < 0x800) {
        const QalamUtf8Step& e = QalamUtf8Steps()[units[0]];
        if (e.as > 0) {
            m_qalamRun += e.as;
            return;
        }
        appendQalamRun();
        m_out.append(reinterpret_cast<const char*>(e.bytes), e.length);
        return;
    }
    appendQalamRun();
    // Characters of three or four bytes are written unchanged as UTF-8, after the run.
    m_out += QString(reinterpret_cast<const QChar*>(units), count).toUtf8();
}

// As convertDirect, with the run of a's carried from character to character
// and from write to write.
ConvertStream::Status ConvertStream::convertQalam(const unsigned char* data, qsizetype size)
{
    const unsigned char* p = data;
    const unsigned char* const end = data + size;
    const QalamUtf8Step* const steps = QalamUtf8Steps();
    m_out.clear();

    Status status = Status::Ok;
    if (m_carryLength > 0) {
        char16_t units[2];
        char16_t* u = units;
        const int taken = joinCarry(data, size, u);
        // On an invalid join, the main loop is skipped, but the a's held so far are still written
        // below.
        if (taken < 0)
            status = Status::InvalidUtf8;
        else if (taken == 0)
            return Status::Ok;
        else
            appendQalam(units, u - units);
        p += std::max(taken, 0);
    }

    while (status == Status::Ok && p < end) {
        // Room for the fast loop: a byte gives at most two bytes, and the
        // a's held before it at most themselves.
        const qsizetype done = m_out.size();
        const qsizetype stretch = qMin<qsizetype>(end - p, 1 << 16);
        m_out.resize(done + 2 * stretch + QalamCollapsedRun(m_qalamRun) + 8);
        char* const outBegin = m_out.data();
        char* out = outBegin + done;
        // The run lives in a local during the loop and is stored back in m_qalamRun once the loop
        // stops.
        qint64 run = m_qalamRun;
        // Stops one byte early so that the byte after p can always be read.
        const unsigned char* const stop = p + qMin<qsizetype>(stretch, end - 1 - p);
        while (p < stop) {
            const unsigned b = p[0];
            const unsigned b1 = p[1];
            const bool two = b - 0xC2u < 0x1Eu && (b1 & 0xC0u) == 0x80u;
            if (b >= 0x80 && !two)
                break;
            const QalamUtf8Step& e = steps[two ? (((b & 0x1Fu) << 6) | (b1 & 0x3Fu)) : b];
            p += 1 + two;
            if (e.as > 0) {
                run += e.as;
                continue;
            }
            if (run > 0) {
                // Before a character that adds no a's, the held run is written, collapsed.
                for (qint64 k = QalamCollapsedRun(run); k > 0; --k)
                    *out++ = 'a';
                run = 0;
            }
            // two bytes stored either way, inside the room
            out[0] = char(e.bytes[0]);
            // Two bytes are stored even for a one-byte step, and out moves on by the step's length
            // only.
            out[1] = char(e.bytes[1]);
            out += e.length;
        }
        m_qalamRun = run;
        m_out.truncate(out - outBegin);
        // This is the same test as in convertDirect: go on to another round, or hand the byte at p
        // to decodeLeftover.
        if (p == end || (p >= stop && p + 1 < end))
            continue;
        // A longer sequence, an unfinished one, a bad byte or the last byte.
        char16_t units[2];
        qsizetype count = 0;
        const int length = decodeLeftover(p, end, data, units, &count);
        if (length < 0)
            status = Status::InvalidUtf8;
        if (length <= 0)
            break;
        appendQalam(units, count);
        p += length;
    }
    m_consumed += size;
    if (status != Status::Ok)
        appendQalamRun();  // the text before the bad sequence, whole
    // Whatever was converted before an error is still handed to the sink.
    if (!m_out.isEmpty() && !m_sink(m_out.constData(), m_out.size()))
        return Status::OutputFailed;
    return status;
}
