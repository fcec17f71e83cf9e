#include "core/text/TextFiles.h"

#include "core/text/Utf8.h"

#include <QFile>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QStringEncoder>

#include <unicode/ucsdet.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

bool LooksLikeUtf8Text(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return true;
    bool multiByte = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* const end = p + bytes.size();
    char16_t units[2];
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        char16_t* u = units;
        const int length = utf8::decodeOne(p, end, u);
        if (length <= 0)
            return false;  // a bad sequence, or one that the end cuts off
        multiByte = true;
        p += length;
    }
    return multiByte;
}

QString DecodeCodePage1256(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1256");
    return decoder(bytes);
}

namespace {

// Windows-1256 byte of each character of the upper half of the code page; 0 for
// characters outside it. A table lookup instead of a codec call: the autosave
// encodes the whole text at every keystroke, and the codec took a third of it.
const std::array<uint8_t, 65536>& upperHalfBytes()
{
    static const auto table = [] {
        std::array<uint8_t, 65536> t{};
        QByteArray bytes;
        for (int b = 0x80; b <= 0xFF; ++b)
            bytes.append(char(b));
        const QString decoded = DecodeCodePage1256(bytes);
        if (decoded.size() == bytes.size()) {
            for (int i = 0; i < decoded.size(); ++i)
                if (decoded.at(i).unicode() >= 0x80 && decoded.at(i) != QChar::ReplacementCharacter)
                    t[decoded.at(i).unicode()] = uint8_t(0x80 + i);
        }
        return t;
    }();
    return table;
}

// The text in Windows-1256; false when a character is not in the code page.
bool encodeCodePage1256(const QString& text, QByteArray* out)
{
    const auto& table = upperHalfBytes();
    out->resize(text.size());
    char* dst = out->data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *dst++ = char(u);
        } else if (const uint8_t b = table[u]) {
            *dst++ = char(b);
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

QByteArray EncodeCodePage1256(const QString& text)
{
    QByteArray bytes;
    if (encodeCodePage1256(text, &bytes))
        return bytes;
    QStringEncoder encoder("windows-1256");
    return encoder(text);  // the characters it lacks become '?'
}

bool FitsCodePage1256(const QString& text)
{
    QByteArray bytes;
    return encodeCodePage1256(text, &bytes);
}

namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

bool isAscii(const QByteArray& bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The charset detector, one per thread: opening one costs more than a detection.
class CharsetDetector {
public:
    CharsetDetector()
    {
        UErrorCode status = U_ZERO_ERROR;
        m_detector = ucsdet_open(&status);
        if (U_FAILURE(status))
            m_detector = nullptr;
    }
    ~CharsetDetector()
    {
        if (m_detector)
            ucsdet_close(m_detector);
    }
    CharsetDetector(const CharsetDetector&) = delete;
    CharsetDetector& operator=(const CharsetDetector&) = delete;

    // Confidence (0..100) the detector gives UTF-8 and the Arabic code pages for the bytes.
    bool rate(const QByteArray& bytes, int* utf8, int* arabic)
    {
        *utf8 = *arabic = 0;
        if (!m_detector)
            return false;
        UErrorCode status = U_ZERO_ERROR;
        ucsdet_setText(m_detector, bytes.constData(), int32_t(bytes.size()), &status);
        int32_t count = 0;
        const UCharsetMatch** matches = ucsdet_detectAll(m_detector, &count, &status);
        if (U_FAILURE(status))
            return false;
        for (int32_t i = 0; i < count; ++i) {
            UErrorCode s = U_ZERO_ERROR;
            const char* name = ucsdet_getName(matches[i], &s);
            const int confidence = ucsdet_getConfidence(matches[i], &s);
            if (U_FAILURE(s) || !name)
                continue;
            if (qstrcmp(name, "UTF-8") == 0)
                *utf8 = std::max(*utf8, confidence);
            else if (qstrcmp(name, "windows-1256") == 0 || qstrcmp(name, "ISO-8859-6") == 0)
                *arabic = std::max(*arabic, confidence);
        }
        return true;
    }

private:
    UCharsetDetector* m_detector = nullptr;
};

QString decodeAs(const QByteArray& bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8)
        return QString::fromUtf8(bytes);
    QString text = DecodeCodePage1256(bytes);
    // A first byte 0xFF (the mark FF FE of a UTF-16 file) takes two characters with it.
    if (!bytes.isEmpty() && static_cast<unsigned char>(bytes.at(0)) == 0xFF)
        text.remove(0, 2);
    return text;
}

// Whether the reader gives back exactly `content` (the text and its final line
// end) from these bytes, written in `encoding`, without a byte-order mark.
bool readsBackAs(const QByteArray& bytes, TextEncoding encoding)
{
    if (isAscii(bytes))
        return true;  // the same in both encodings
    if (bytes.startsWith(kByteOrderMark))
        return false;
    if (encoding == TextEncoding::CodePage1256 && static_cast<unsigned char>(bytes.at(0)) == 0xFF)
        return false;
    return DetectTextEncoding(bytes) == encoding;
}

} // namespace

TextEncoding DetectTextEncoding(const QByteArray& bytes)
{
    if (bytes.startsWith(kByteOrderMark) || isAscii(bytes))
        return TextEncoding::Utf8;
    if (!LooksLikeUtf8Text(bytes))
        return TextEncoding::CodePage1256;
    // Valid UTF-8 may be Windows-1256 text whose bytes happen to form UTF-8
    // sequences; the detector weighs the Arabic letter statistics against it.
    static thread_local CharsetDetector detector;
    int utf8 = 0;
    int arabic = 0;
    if (!detector.rate(bytes, &utf8, &arabic))
        return TextEncoding::Utf8;
    return arabic > utf8 ? TextEncoding::CodePage1256 : TextEncoding::Utf8;
}

QByteArray TextFileBytes(const QString& text, TextFormat format)
{
    QString content = text + QLatin1String("\r\n");
    if (format.lfOnly)
        content.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (format.encoding == TextEncoding::CodePage1256) {
        // Kept in the code page only when it reads back as this text: not when a
        // character is missing from it, nor when the bytes would be taken for
        // UTF-8 (or start with 0xFF, the start of a UTF-16 mark).
        QByteArray bytes;
        if (encodeCodePage1256(content, &bytes) && readsBackAs(bytes, TextEncoding::CodePage1256))
            return bytes;
    }
    const QByteArray bytes = content.toUtf8();
    if (readsBackAs(bytes, TextEncoding::Utf8))
        return bytes;
    return kByteOrderMark + bytes;
}

QByteArray AutosaveFileBytes(const QString& text)
{
    QByteArray bytes = kByteOrderMark;
    bytes.reserve(qsizetype(sizeof kByteOrderMark - 1) + text.size() * 3 + 2);
    bytes += text.toUtf8();
    bytes += "\r\n";
    return bytes;
}

namespace {

// The UTF-8 length of UTF-16 units, or -1 when they hold a surrogate (whose
// length depends on its neighbour).
qsizetype utf8LengthWithoutSurrogates(const char16_t* p, qsizetype n)
{
    qsizetype length = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    // Each unit is 3 bytes, less one below U+0800 and one more below U+0080.
    const __m128i high5 = _mm_set1_epi16(short(0xF800));
    const __m128i high9 = _mm_set1_epi16(short(0xFF80));
    const __m128i surrogate = _mm_set1_epi16(short(0xD800));
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi16(1);
    __m128i less = zero;  // 32-bit sums of the units' "less" counts
    __m128i surrogates = zero;
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        const __m128i top = _mm_and_si128(v, high5);
        const __m128i below800 = _mm_cmpeq_epi16(top, zero);
        const __m128i below80 = _mm_cmpeq_epi16(_mm_and_si128(v, high9), zero);
        surrogates = _mm_or_si128(surrogates, _mm_cmpeq_epi16(top, surrogate));
        less = _mm_sub_epi32(less, _mm_madd_epi16(_mm_add_epi16(below800, below80), ones));
    }
    if (_mm_movemask_epi8(surrogates) != 0)
        return -1;
    alignas(16) qint32 sums[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(sums), less);
    length = 3 * i - (qsizetype(sums[0]) + sums[1] + sums[2] + sums[3]);
#endif
    for (; i < n; ++i) {
        const char16_t c = p[i];
        if ((c & 0xF800) == 0xD800)
            return -1;
        length += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
    return length;
}

} // namespace

QByteArray AutosaveFileBytes(const QString& text, const QString& before, const QByteArray& beforeBytes)
{
    const qsizetype n = text.size();
    const qsizetype common = std::min(n, before.size());
    const auto* now = reinterpret_cast<const char16_t*>(text.constData());
    const auto* was = reinterpret_cast<const char16_t*>(before.constData());
    qsizetype head = 0;
    constexpr qsizetype kBlock = 32;
    while (head + kBlock <= common && std::memcmp(now + head, was + head, kBlock * sizeof(char16_t)) == 0)
        head += kBlock;
    while (head < common && now[head] == was[head])
        ++head;
    qsizetype tail = 0;
    const char16_t* nowEnd = now + n;
    const char16_t* wasEnd = was + before.size();
    while (tail + kBlock <= common - head
           && std::memcmp(nowEnd - tail - kBlock, wasEnd - tail - kBlock, kBlock * sizeof(char16_t)) == 0)
        tail += kBlock;
    while (tail < common - head && nowEnd[-1 - tail] == wasEnd[-1 - tail])
        ++tail;
    // The bytes of the unchanged ends are taken from before's, when neither
    // holds a surrogate: then each unit is a character of its own, whose bytes
    // do not depend on what is beside it.
    const qsizetype headBytes = utf8LengthWithoutSurrogates(now, head);
    const qsizetype tailBytes = utf8LengthWithoutSurrogates(now + n - tail, tail);
    constexpr qsizetype mark = sizeof kByteOrderMark - 1;
    if (headBytes < 0 || tailBytes < 0 || beforeBytes.size() < mark + headBytes + tailBytes + 2)
        return AutosaveFileBytes(text);
    const QByteArray middle = QStringView(now + head, n - head - tail).toUtf8();
    QByteArray bytes;
    bytes.reserve(mark + headBytes + middle.size() + tailBytes + 2);
    bytes.append(beforeBytes.constData(), mark + headBytes);
    bytes.append(middle);
    bytes.append(beforeBytes.constData() + beforeBytes.size() - tailBytes - 2, tailBytes + 2);
    return bytes;
}

QString DecodeTextFileBytes(const QByteArray& bytes, TextFormat* format)
{
    TextFormat read;
    QString text;
    if (bytes.startsWith(kByteOrderMark)) {
        text = QString::fromUtf8(bytes.mid(3));
        read.encoding = TextEncoding::Utf8;
    } else {
        read.encoding = DetectTextEncoding(bytes);
        text = decodeAs(bytes, read.encoding);
    }
    // Lines end in CR LF in the editor; files from other programs may end them in a
    // lone LF (or CR), which are read as line ends too.
    const bool hasLf = text.contains(u'\n');
    const bool hasCr = text.contains(u'\r');
    read.lfOnly = hasLf && !hasCr;
    if (hasLf || hasCr) {
        QString normalised;
        normalised.reserve(text.size() + text.size() / 16);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == u'\r') {
                normalised += QLatin1String("\r\n");
                if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                    ++i;
            } else if (c == u'\n') {
                normalised += QLatin1String("\r\n");
            } else {
                normalised += c;
            }
        }
        text = normalised;
    }
    // Line by line reading, each line given back a CR LF: a missing final line end
    // and a final CR LF come out the same, so only one final CR LF goes.
    if (text.endsWith(u"\r\n"))
        text.chop(2);
    if (format)
        *format = read;
    return text;
}

FileRefusal ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* reason)
{
    bytes->clear();
    const auto refuse = [reason](FileRefusal why, const QString& text) {
        if (reason)
            *reason = text;
        return why;
    };
    if (path.trimmed().isEmpty())
        return refuse(FileRefusal::Missing, QString::fromLocal8Bit(std::strerror(ENOENT)));
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::stat(name.constData(), &st) != 0) {
        const int e = errno;
        return refuse(e == ENOENT || e == ENOTDIR ? FileRefusal::Missing : FileRefusal::Unreadable,
                      QString::fromLocal8Bit(std::strerror(e)));
    }
    const auto notRegular = [&](mode_t mode) {
        return refuse(FileRefusal::NotRegular, S_ISDIR(mode) ? QStringLiteral("It is a folder.")
                                                : S_ISFIFO(mode) ? QStringLiteral("It is a named pipe, not a file.")
                                                                 : QStringLiteral("It is not a regular file."));
    };
    if (!S_ISREG(st.st_mode))
        return notRegular(st.st_mode);
    if (st.st_size > maxBytes)
        return refuse(FileRefusal::TooLarge, QStringLiteral("It is larger than %1 bytes.").arg(maxBytes));
    // O_NONBLOCK: should the path have been replaced by a named pipe since the
    // check, the open must not wait for a writer; the type is checked again on
    // what was opened.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return refuse(FileRefusal::Unreadable, QString::fromLocal8Bit(std::strerror(errno)));
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    if (::fstat(fd, &st) != 0)
        return refuse(FileRefusal::Unreadable, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(st.st_mode))
        return notRegular(st.st_mode);
    QByteArray data(qsizetype(std::min<qint64>(st.st_size, maxBytes)) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == data.size()) {
            if (got > maxBytes)
                return refuse(FileRefusal::TooLarge, QStringLiteral("It is larger than %1 bytes.").arg(maxBytes));
            data.resize(std::min<qsizetype>(data.size() * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return refuse(FileRefusal::Unreadable, QString::fromLocal8Bit(std::strerror(errno)));
        }
        if (n == 0)
            break;
        got += n;
    }
    if (got > maxBytes)
        return refuse(FileRefusal::TooLarge, QStringLiteral("It is larger than %1 bytes.").arg(maxBytes));
    data.resize(got);
    *bytes = std::move(data);
    if (reason)
        reason->clear();
    return FileRefusal::None;
}

QString ReadTextFile(const QString& path, TextFormat* format, QString* error)
{
    if (format)
        *format = TextFormat{};
    QByteArray bytes;
    if (ReadRegularFile(path, kMaxFileBytes, &bytes, error) != FileRefusal::None)
        return QString();
    return DecodeTextFileBytes(bytes, format);
}

QString ReadAutosaveFile(const QString& path)
{
    QByteArray bytes;
    if (ReadRegularFile(path, kMaxFileBytes, &bytes) != FileRefusal::None)
        return QString();
    return DecodeAutosaveBytes(bytes);
}

QString DecodeAutosaveBytes(const QByteArray& bytes)
{
    if (!bytes.startsWith(kByteOrderMark))
        return DecodeTextFileBytes(bytes);  // written before the autosave carried its mark
    QString text = QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (text.endsWith(u"\r\n"))
        text.chop(2);
    return text;
}

bool WriteTextFile(const QString& path, const QString& text, TextFormat format, QString* error)
{
    return WriteFileBytes(path, TextFileBytes(text, format), error);
}

bool WriteFileBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    // A read-only target is made writable first, as a plain save over it expects.
    if (QFile::exists(path))
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);

    QSaveFile file(path);
    const auto fail = [&] {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    // QSaveFile buffers the write, and its commit renames the temporary file over
    // the target even when the buffered write failed (a full disk): the flush is
    // where the write really happens, so it is checked before the rename.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return fail();
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
