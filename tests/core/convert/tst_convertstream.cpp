/*
 * Checks that ConvertStream, which takes UTF-8 bytes through write in pieces of any size and hands
 * converted bytes to a callback, gives the same bytes as ConvertText on the whole text in every
 * ConversionMode. streamThrough drives one stream with cycled piece sizes and gathers its output,
 * final status and error offset. randomCharacters builds inputs from kMixedAlphabet. Further tests
 * check that bad UTF-8 stops the stream at the right byte offset with the text before it
 * converted, that a failing callback stops the stream, and that flushLines hands over whole lines
 * early.
 */
#include "OrderedReplacements.h"
#include "core/convert/ConvertStream.h"

#include <QtTest>

// ConversionMode must be a registered metatype before it can serve as a QTest data column and be
// read back with QFETCH.
Q_DECLARE_METATYPE(ConversionMode)

namespace {

// The result of one streamed run; errorOffset stays -1 until it is read from the stream.
struct Collected {
    QByteArray bytes;
    ConvertStream::Status status = ConvertStream::Status::Ok;
    qint64 errorOffset = -1;
};

// Feeds the input in pieces of the given sizes (cycled), then finishes.
Collected streamThrough(ConversionMode mode, const QByteArray& input, const QList<int>& pieceSizes,
                        qsizetype pieceChars)
{
    Collected c;
    // The callback appends and returns true, so in this helper the output never fails and every
    // status comes from the input.
    ConvertStream stream(
        mode,
        [&c](const char* data, qsizetype size) {
            c.bytes.append(data, size);
            return true;
        },
        pieceChars);
    qsizetype pos = 0;
    int k = 0;
    // Feeding stops at the first status that is not Ok, so the bytes after a bad sequence are
    // never written.
    while (pos < input.size() && c.status == ConvertStream::Status::Ok) {
        // Sizes are taken in turn and the last piece is capped at what remains: sizes {5, 1, 7}
        // over 20 bytes give pieces of 5, 1, 7, 5 and 2.
        const qsizetype n = qMin<qsizetype>(pieceSizes[k++ % pieceSizes.size()], input.size() - pos);
        c.status = stream.write(input.constData() + pos, n);
        pos += n;
    }
    // finish runs only after every write succeeded, so a failing status from write is kept as the
    // result.
    if (c.status == ConvertStream::Status::Ok)
        c.status = stream.finish();
    // The offset is read even on success, because invalidUtf8 compares it after a failure.
    c.errorOffset = stream.errorOffset();
    return c;
}

// Gives the mode's listed name for failure messages, or an empty string for a mode that is not
// listed.
QString modeName(ConversionMode mode)
{
    for (const ConversionModeInfo& info : ConversionModes()) {
        if (info.mode == mode)
            return QString::fromLatin1(info.name);
    }
    return QString();
}

// Text that exercises every mode: Arabic, Velotra digraphs, runs of a's,
// shorthand words, characters of three and four bytes, all line ends.
const QString kMixedAlphabet = QStringLiteral(
    u"\u0627\u0623\u0621\u0629\u062B\u0634\u0644\u064E\u0651 aAHTSWE2'79\u20AC\U0001F600\r\n,.hyou the will ing"
    u"\u00E9\u2018");

// Random text of whole characters (a surrogate pair is never cut).
QString randomCharacters(QRandomGenerator& random, const QString& alphabet, int maxLength)
{
    // Picking from code points rather than UTF-16 units keeps U+1F600 whole. The length runs from
    // 0 to maxLength inclusive, so empty text is possible.
    const QList<uint> characters = alphabet.toUcs4();
    QString s;
    const int length = random.bounded(maxLength + 1);
    for (int i = 0; i < length; ++i) {
        const char32_t c = characters[random.bounded(int(characters.size()))];
        s += QString::fromUcs4(&c, 1);
    }
    return s;
}

} // namespace

class TestConvertStream : public QObject {
    Q_OBJECT
private slots:
    void modesByName();
    void piecesGiveTheWholeConversion_data();
    void piecesGiveTheWholeConversion();
    void invalidUtf8_data();
    void invalidUtf8();
    void outputFailureStops();
    void flushLinesHandsOverWholeLines_data();
    void flushLinesHandsOverWholeLines();
};

// The names must come in exactly this order. Lookup is case-sensitive, so "To-Velotra" is not
// found, and an empty name gives nullopt.
void TestConvertStream::modesByName()
{
    QStringList names;
    for (const ConversionModeInfo& info : ConversionModes()) {
        names << QString::fromLatin1(info.name);
        QCOMPARE(ConversionModeFromName(QString::fromLatin1(info.name)), std::optional(info.mode));
    }
    QCOMPARE(names, (QStringList{u"to-velotra"_qs, u"to-arabic"_qs, u"to-qalam"_qs, u"fix-arabic"_qs,
                                 u"fix-english"_qs, u"to-sms"_qs, u"calc"_qs, u"words"_qs,
                                 u"roman"_qs}));
    QCOMPARE(ConversionModeFromName(u"To-Velotra"), std::nullopt);
    QCOMPARE(ConversionModeFromName(u""), std::nullopt);
}

void TestConvertStream::piecesGiveTheWholeConversion_data()
{
    QTest::addColumn<ConversionMode>("mode");
    for (const ConversionModeInfo& info : ConversionModes())
        QTest::addRow("%s", info.name) << info.mode;
}

// However the bytes arrive and wherever the text is cut, the stream gives the
// conversion of the whole text.
void TestConvertStream::piecesGiveTheWholeConversion()
{
    QFETCH(ConversionMode, mode);
    // The seed is derived from the mode value, so each mode gets its own sequence that repeats on
    // every run.
    QRandomGenerator random(quint32(mode) + 11);
    // Pieces of one byte cut through every multi-byte character. A piece of 1 << 20 bytes feeds
    // the whole input in one write.
    const QList<QList<int>> pieceSizes = {{1}, {2, 3}, {5, 1, 7}, {64}, {1 << 20}};
    for (int i = 0; i < 300; ++i) {
        const QString text = randomCharacters(random, kMixedAlphabet, 200);
        const QByteArray expected = ConvertText(mode, text).toUtf8();
        const QByteArray input = text.toUtf8();
        for (const QList<int>& sizes : pieceSizes) {
            for (qsizetype pieceChars : {qsizetype(1), qsizetype(8), qsizetype(1 << 20)}) {
                const Collected c = streamThrough(mode, input, sizes, pieceChars);
                QCOMPARE(c.status, ConvertStream::Status::Ok);
                // QFAIL is used instead of QCOMPARE so the message names the mode, the text, the
                // first piece size and the pieceChars value.
                if (c.bytes != expected) {
                    QFAIL(qPrintable(QStringLiteral("%1 of \"%2\" in pieces of %3 bytes, %4 characters")
                                         .arg(modeName(mode), text)
                                         .arg(sizes.first())
                                         .arg(pieceChars)));
                }
            }
        }
    }
}

void TestConvertStream::invalidUtf8_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<qint64>("offset");
    // The offset is the first byte of the bad sequence. In "ab\xE2\x28\xA1", E2 opens a three-byte
    // sequence but 0x28 is not a continuation byte, so the offset is 2.
    QTest::addRow("stray continuation byte") << QByteArray("ab\x80" "cd") << qint64(2);
    QTest::addRow("byte FF") << QByteArray("abc\xFF") << qint64(3);
    QTest::addRow("overlong slash") << QByteArray("x\xC0\xAF") << qint64(1);
    QTest::addRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << qint64(0);
    QTest::addRow("encoded surrogate") << QByteArray("ok \xED\xA0\x80") << qint64(3);
    QTest::addRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << qint64(0);
    QTest::addRow("F5 lead") << QByteArray("a\xF5\x80\x80\x80") << qint64(1);
    QTest::addRow("missing continuation") << QByteArray("ab\xE2\x28\xA1") << qint64(2);
    QTest::addRow("Arabic letter cut at the end") << QByteArray("\xD9\x83\xD8") << qint64(2);
    QTest::addRow("euro sign cut at the end") << QByteArray("ab\xE2\x82") << qint64(2);
    // Here 5000 bytes of 'a' and the valid pair D9 83 come before the cut C3, so the offset is
    // 5000 + 2 = 5002.
    QTest::addRow("after a long valid text") << (QByteArray(5000, 'a') + "\xD9\x83\xC3") << qint64(5002);
}

// The offset of the bad sequence, and the text before it converted, however
// the bytes arrive; fast and general paths alike.
void TestConvertStream::invalidUtf8()
{
    QFETCH(QByteArray, input);
    QFETCH(qint64, offset);
    // The expected output is the conversion of only the valid prefix before the offset.
    const QString before = QString::fromUtf8(input.left(offset));
    for (ConversionMode mode :
         {ConversionMode::ToVelotra, ConversionMode::ToArabic, ConversionMode::ToQalam, ConversionMode::ToSms}) {
        for (const QList<int>& sizes : {QList<int>{1}, QList<int>{2}, QList<int>{1 << 16}}) {
            // pieceChars is fixed at 4 here; only the byte piece sizes vary.
            const Collected c = streamThrough(mode, input, sizes, 4);
            QCOMPARE(c.status, ConvertStream::Status::InvalidUtf8);
            QCOMPARE(c.errorOffset, offset);
            QCOMPARE(c.bytes, ConvertText(mode, before).toUtf8());
        }
    }
}

// The callback always refuses, yet the stream must report OutputFailed and call it exactly once,
// never retrying after the first refusal.
void TestConvertStream::outputFailureStops()
{
    for (ConversionMode mode : {ConversionMode::ToVelotra, ConversionMode::ToQalam}) {
        int calls = 0;
        ConvertStream stream(
            mode,
            [&calls](const char*, qsizetype) {
                ++calls;
                return false;
            },
            4);
        // Ten lines of Arabic words give enough output that the callback is reached during write
        // or at the latest in finish.
        const QByteArray input = QStringLiteral(u"\u0643\u062A\u0627\u0628 \u0634\u0645\u0633\n").repeated(10).toUtf8();
        ConvertStream::Status status = stream.write(input.constData(), input.size());
        if (status == ConvertStream::Status::Ok)
            status = stream.finish();
        QCOMPARE(status, ConvertStream::Status::OutputFailed);
        QCOMPARE(calls, 1);
    }
}

void TestConvertStream::flushLinesHandsOverWholeLines_data()
{
    // The same rows as piecesGiveTheWholeConversion, one per listed mode.
    piecesGiveTheWholeConversion_data();
}

// After each write, flushLines hands over the conversion of everything up to
// the last line feed: a line end is a place to cut in every mode, and nothing
// before it is held back. The rest follows at the end.
void TestConvertStream::flushLinesHandsOverWholeLines()
{
    QFETCH(ConversionMode, mode);
    QRandomGenerator random(quint32(mode) + 101);
    for (int i = 0; i < 300; ++i) {
        const QString text = randomCharacters(random, kMixedAlphabet, 120);
        const QByteArray input = text.toUtf8();
        QByteArray collected;
        ConvertStream stream(mode, [&collected](const char* data, qsizetype size) {
            collected.append(data, size);
            return true;
        });
        qsizetype pos = 0;
        while (pos < input.size()) {
            // Each piece is 1 to 11 bytes long, since the upper bound is exclusive.
            const qsizetype n = qMin<qsizetype>(random.bounded(1, 12), input.size() - pos);
            QCOMPARE(stream.write(input.constData() + pos, n), ConvertStream::Status::Ok);
            pos += n;
            QCOMPARE(stream.flushLines(), ConvertStream::Status::Ok);
            const QString received = QString::fromUtf8(input.left(pos));
            // lineEnd is the index just after the last line feed, or 0 when there is none, in
            // which case nothing need have been handed over yet. For example, "ab\ncd" gives 3.
            const qsizetype lineEnd = received.lastIndexOf(u'\n') + 1;
            const QByteArray expected = ConvertText(mode, received.left(lineEnd)).toUtf8();
            // startsWith rather than equality: the stream may already have handed over more than
            // the whole lines.
            if (!collected.startsWith(expected))
                QFAIL(qPrintable(QStringLiteral("%1 of \"%2\": \"%3\" handed over after %4 bytes")
                                     .arg(modeName(mode), text, QString::fromUtf8(collected))
                                     .arg(pos)));
        }
        QCOMPARE(stream.finish(), ConvertStream::Status::Ok);
        // After finish, what was handed over in pieces must add up to exactly the whole
        // conversion.
        QCOMPARE(collected, ConvertText(mode, text).toUtf8());
    }
}

QTEST_APPLESS_MAIN(TestConvertStream)
#include "tst_convertstream.moc"
