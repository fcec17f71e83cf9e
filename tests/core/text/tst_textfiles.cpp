// The text files: reader, writer, encodings, the autosave bytes.
#include "core/text/TextFiles.h"
#include "core/text/TextHelpers.h"
#include "core/text/ProfileFile.h"
#include "support/FileKinds.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The editor's alphabet: Arabic letters and marks, Latin letters, digits,
// punctuation, spaces, line breaks, and a few characters outside the code page.
QString randomEditorText(QRandomGenerator& random)
{
    static const QString arabic = [] {
        QString a;
        for (char16_t c = 0x0621; c <= 0x063A; ++c)
            a += QChar(c);
        for (char16_t c = 0x0641; c <= 0x0652; ++c)  // letters, tanween, harakat, shadda, sukun
            a += QChar(c);
        a += QStringLiteral(u"پچژگکی،؛؟ـ");
        return a;
    }();
    static const QString latin = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    static const QString digits = QStringLiteral("0123456789");
    static const QString punctuation = QStringLiteral(".,;:!?'\"()-_/@#%&*+=");
    static const QString outside = QStringLiteral(u"א€ā۱–");
    const int length = 1 + random.bounded(12);
    QString text;
    for (int i = 0; i < length; ++i) {
        const int kind = random.bounded(100);
        if (kind < 55)
            text += arabic.at(random.bounded(arabic.size()));
        else if (kind < 70)
            text += latin.at(random.bounded(latin.size()));
        else if (kind < 76)
            text += digits.at(random.bounded(digits.size()));
        else if (kind < 82)
            text += punctuation.at(random.bounded(punctuation.size()));
        else if (kind < 92)
            text += u' ';
        else if (kind < 98)
            text += QLatin1String("\r\n");
        else
            text += outside.at(random.bounded(outside.size()));
    }
    return text;
}

} // namespace

// One QTemporaryDir is shared by every slot of the fixture. Files are named per test, and
// data-driven tests such as codePageRoundTrip overwrite the same file for each row.
class TestTextFiles : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }
    void writeBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        // QVERIFY returns from this helper only; the failure is still recorded against the running
        // test.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray readBytes(const QString& name) const
    {
        QFile f(path(name));
        // A file that cannot be opened reads as an empty array, so a missing file compares equal
        // to QByteArray().
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void codePageRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("arabic and latin")
            << QStringLiteral("\u0643\u062A\u0627\u0628 book\r\n\u0634\u0645\u0633, 123");
        QTest::addRow("ends in CR LF") << QStringLiteral("line\r\n");
        QTest::addRow("empty lines") << QStringLiteral("\r\n\r\na\r\n\r\n");
        QTest::addRow("harakat") << QStringLiteral("\u0643\u064E\u062A\u064E\u0628\u064E \u0651\u0650\u064D");
        QTest::addRow("Latin-1 letters in the code page") << QStringLiteral("caf\u00E9 \u00E0 \u00E7");
    }
    void codePageRoundTrip()
    {
        QFETCH(QString, text);
        const QString file = path(QStringLiteral("round.txt"));
        QVERIFY(WriteTextFile(file, text, TextEncoding::CodePage1256));
        const QByteArray bytes = readBytes(QStringLiteral("round.txt"));
        QVERIFY(bytes.endsWith("\r\n"));
        // The writer appends one CR LF. For example, the "ends in CR LF" row is 6 characters and
        // gives 8 bytes ("line\r\n\r\n"), and the reader drops that one final line end again.
        QCOMPARE(bytes.size(), text.size() + 2);  // one byte a character: Windows-1256
        TextFormat format;
        QCOMPARE(ReadTextFile(file, &format), text);
        // pure ASCII reads the same in both encodings and is taken for UTF-8
        const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
        // Only the "ends in CR LF" and "empty lines" rows are pure ASCII; the é/à/ç row and the
        // Arabic rows must report CodePage1256.
        QCOMPARE(format.encoding, ascii ? TextEncoding::Utf8 : TextEncoding::CodePage1256);
        // The writer produced CR LF throughout, so the reader must not flag the file as LF-only.
        QVERIFY(!format.lfOnly);
    }

    void codePageBytesAreWindows1256()
    {
        // alef, beh, the Arabic comma, yeh as Windows-1256 bytes
        QCOMPARE(EncodeCodePage1256(QStringLiteral("\u0627\u0628\u060C\u064A")), QByteArray("\xC7\xC8\xA1\xED"));
        QCOMPARE(DecodeCodePage1256("\xC7\xC8\xA1\xED"), QStringLiteral("\u0627\u0628\u060C\u064A"));
    }

    void sizeLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("read");
        // the length limit of a document is the callers' (in characters); the
        // reader only refuses files too large to be any text of the editor
        QTest::addRow("40000 bytes, past the editor's length") << 40000 << true;
        // This is the boundary: exactly kMaxFileBytes is still read, and one byte more is refused
        // with empty text and a non-empty error.
        QTest::addRow("4 MB") << int(kMaxFileBytes) << true;
        QTest::addRow("4 MB and one byte") << int(kMaxFileBytes) + 1 << false;
    }
    void sizeLimit()
    {
        QFETCH(int, size);
        QFETCH(bool, read);
        // The content is all 'a' with no line end, so on success the text length equals the byte
        // count.
        writeBytes(QStringLiteral("big.txt"), QByteArray(size, 'a'));
        QString error;
        const QString text = ReadTextFile(path(QStringLiteral("big.txt")), nullptr, &error);
        QCOMPARE(text.size(), read ? size : 0);
        QCOMPARE(error.isEmpty(), read);
    }

    void firstByteFFLosesTwoCharacters()
    {
        writeBytes(QStringLiteral("ff.txt"), QByteArray("\xFF\xFEhello\r\n"));
        // The two leading bytes are gone and the final CR LF is dropped, which leaves only
        // "hello".
        QCOMPARE(ReadTextFile(path(QStringLiteral("ff.txt"))), QStringLiteral("hello"));
    }

    void readerDropsOneFinalLineEnd()
    {
        // Only one final line end is removed, so two trailing CR LFs leave one.
        writeBytes(QStringLiteral("a.txt"), "a\r\n\r\n");
        QCOMPARE(ReadTextFile(path(QStringLiteral("a.txt"))), QStringLiteral("a\r\n"));
        writeBytes(QStringLiteral("b.txt"), "b");
        QCOMPARE(ReadTextFile(path(QStringLiteral("b.txt"))), QStringLiteral("b"));
        // LF and lone CR are both turned into CR LF, and the final LF is dropped.
        writeBytes(QStringLiteral("lf.txt"), "one\ntwo\rthree\r\nfour\n");
        QCOMPARE(ReadTextFile(path(QStringLiteral("lf.txt"))), QStringLiteral("one\r\ntwo\r\nthree\r\nfour"));
        writeBytes(QStringLiteral("e.txt"), "");
        QCOMPARE(ReadTextFile(path(QStringLiteral("e.txt"))), QString());
        // An empty file and a missing file both give a null QString, with no difference visible to
        // this caller.
        QCOMPARE(ReadTextFile(path(QStringLiteral("missing.txt"))), QString());
    }

    void utf8Detection_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::addRow("arabic in UTF-8") << QByteArray("\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8") << true;
        QTest::addRow("byte-order mark, ASCII after") << QByteArray("\xEF\xBB\xBFhi") << true;
        // Plain ASCII is not counted as UTF-8 evidence here, while DetectTextEncoding still
        // answers Utf8 for ASCII (see the detector rows).
        QTest::addRow("plain ASCII") << QByteArray("hello") << false;
        QTest::addRow("arabic in Windows-1256") << QByteArray("\xDF\xCA\xC7\xC8") << false;
        // The truncated lead byte, the overlong two-byte slash and the encoded surrogate are all
        // invalid UTF-8 and must be rejected.
        QTest::addRow("truncated sequence") << QByteArray("a\xD9") << false;
        QTest::addRow("overlong slash") << QByteArray("\xC0\xAF") << false;
        QTest::addRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
    }
    void utf8Detection()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        QCOMPARE(LooksLikeUtf8Text(bytes), utf8);
    }

    void utf8FileIsReadAsUtf8()
    {
        writeBytes(QStringLiteral("u.txt"), "\xEF\xBB\xBF\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8 \xE2\x82\xAC\r\n");
        // The format starts as CodePage1256 to show that the reader overwrites the encoding field;
        // the mark is not part of the returned text.
        TextFormat format(TextEncoding::CodePage1256);
        QCOMPARE(ReadTextFile(path(QStringLiteral("u.txt")), &format), QStringLiteral("\u0643\u062A\u0627\u0628 \u20AC"));
        QCOMPARE(format.encoding, TextEncoding::Utf8);
        // and written back as UTF-8 when asked
        QVERIFY(WriteTextFile(path(QStringLiteral("u.txt")), QStringLiteral("\u0628"), TextEncoding::Utf8));
        // A UTF-8 write adds no byte-order mark, only the trailing CR LF.
        QCOMPARE(readBytes(QStringLiteral("u.txt")), QByteArray("\xD8\xA8\r\n"));
    }

    void textOutsideTheCodePageIsWrittenAsUtf8()
    {
        // Hebrew alef and an emoji have no place in Windows-1256: nothing may become "?"
        const QString text = QStringLiteral("\u0627 \u05D0 \U0001F600");
        QVERIFY(!FitsCodePage1256(text));
        QVERIFY(WriteTextFile(path(QStringLiteral("w.txt")), text, TextEncoding::CodePage1256));
        // Even though CodePage1256 was asked for, the whole file is plain UTF-8 without a mark, so
        // nothing is lost.
        QCOMPARE(readBytes(QStringLiteral("w.txt")), (text + QStringLiteral("\r\n")).toUtf8());
        QCOMPARE(ReadTextFile(path(QStringLiteral("w.txt"))), text);
    }

    void firstByteFFIsWrittenAsUtf8()
    {
        // U+06D2 is 0xFF in the code page: written so, it would come back without two characters
        const QString text = QStringLiteral("\u06D2\u0628 ok");
        QVERIFY(WriteTextFile(path(QStringLiteral("yeh.txt")), text, TextEncoding::CodePage1256));
        QCOMPARE(readBytes(QStringLiteral("yeh.txt")), (text + QStringLiteral("\r\n")).toUtf8());
        QCOMPARE(ReadTextFile(path(QStringLiteral("yeh.txt"))), text);
    }

    void writeOverReadOnlyFile()
    {
        const QString file = path(QStringLiteral("ro.txt"));
        writeBytes(QStringLiteral("ro.txt"), "old");
        // The file is made read-only; the writer must still replace its content and leave it
        // writable afterwards.
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadUser);
        QVERIFY(WriteTextFile(file, QStringLiteral("new")));
        QCOMPARE(readBytes(QStringLiteral("ro.txt")), QByteArray("new\r\n"));
        QVERIFY(QFileInfo(file).isWritable());
    }

    void writeFailureIsReported()
    {
        QString error;
        // A path through folders that do not exist must fail and fill in the error text.
        QVERIFY(!WriteTextFile(path(QStringLiteral("no/such/folder/x.txt")), QStringLiteral("x"),
                               TextEncoding::CodePage1256, &error));
        QVERIFY(!error.isEmpty());
    }

    void newDocumentIsUtf8WithCrLf()
    {
        const QString text = QStringLiteral(u"\u0643\u062A\u0627\u0628\r\nbook");
        // With the default format, the bytes are UTF-8 without a mark plus one CR LF.
        QCOMPARE(TextFileBytes(text), QByteArray("\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8\r\nbook\r\n"));
    }

    void lineEndsAreKept_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("lfOnly");
        QTest::addColumn<int>("encoding");
        // The ASCII row expects Utf8 because ASCII is detected as UTF-8, and lfOnly is set
        // whenever the file uses bare LF.
        QTest::addRow("1256, LF only") << QByteArray("\xDF\xCA\xC7\xC8\nline two\n") << true << int(TextEncoding::CodePage1256);
        QTest::addRow("1256, CR LF") << QByteArray("\xDF\xCA\xC7\xC8\r\nline two\r\n") << false << int(TextEncoding::CodePage1256);
        QTest::addRow("UTF-8, LF only") << QByteArray("\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8\nline two\n") << true << int(TextEncoding::Utf8);
        QTest::addRow("ASCII, LF only") << QByteArray("one\ntwo\n") << true << int(TextEncoding::Utf8);
    }
    void lineEndsAreKept()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, lfOnly);
        QFETCH(int, encoding);
        TextFormat format;
        const QString text = DecodeTextFileBytes(bytes, &format);
        // Whatever the file used, the decoded text holds CR LF between lines.
        QVERIFY(text.contains(QLatin1String("\r\nline")) || text.contains(QLatin1String("\r\ntwo")));
        QCOMPARE(format.lfOnly, lfOnly);
        QCOMPARE(int(format.encoding), encoding);
        // written back in its format, the file comes out byte for byte
        QCOMPARE(TextFileBytes(text, format), bytes);
    }

    // A Windows-1256 text whose bytes happen to be valid UTF-8 ("\u0633\u06AF" is
    // D3 90, U+04D0 in UTF-8) cannot be told apart on reading; the writer keeps
    // the program's own saves exact by writing such a text in UTF-8.
    void codePageBytesThatReadAsUtf8AreWrittenAsUtf8()
    {
        const QString text = QStringLiteral(u"\u0633\u06AF");
        QCOMPARE(EncodeCodePage1256(text), QByteArray("\xD3\x90"));
        // On reading, the same two bytes decode to a different single character, so the code-page
        // form cannot round-trip.
        QCOMPARE(DecodeTextFileBytes("\xD3\x90\r\n"), QStringLiteral(u"\u04D0"));
        QCOMPARE(TextFileBytes(text, TextEncoding::CodePage1256), (text + QStringLiteral("\r\n")).toUtf8());
        QVERIFY(WriteTextFile(path(QStringLiteral("sg.txt")), text, TextEncoding::CodePage1256));
        TextFormat format;
        QCOMPARE(ReadTextFile(path(QStringLiteral("sg.txt")), &format), text);
        QCOMPARE(format.encoding, TextEncoding::Utf8);
    }

    void detectorDecidesValidUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addRow("Arabic sentence in UTF-8")
            << QStringLiteral(u"\u0647\u0630\u0627 \u0646\u0635 \u0639\u0631\u0628\u064A \u0642\u0635\u064A\u0631").toUtf8()
            << int(TextEncoding::Utf8);
        QTest::addRow("Arabic sentence in 1256 (not UTF-8)")
            << EncodeCodePage1256(QStringLiteral(u"\u0647\u0630\u0627 \u0646\u0635 \u0639\u0631\u0628\u064A"))
            << int(TextEncoding::CodePage1256);
        QTest::addRow("ASCII") << QByteArray("plain text") << int(TextEncoding::Utf8);
        // With a byte-order mark present, the answer is Utf8 before any other test of the bytes.
        QTest::addRow("byte-order mark") << QByteArray("\xEF\xBB\xBF\xD3\x90") << int(TextEncoding::Utf8);
    }
    void detectorDecidesValidUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QCOMPARE(int(DetectTextEncoding(bytes)), encoding);
        QCOMPARE(int(DetectTextEncoding(bytes)), encoding);  // the same answer every time
    }

    // Every text the program writes reads back the same: a new document (UTF-8),
    // an old Windows-1256 document (CR LF and LF only) and the autosave.
    void randomTextsReadBackUnchanged()
    {
        // The fixed seed gives the same 100000 texts on every run, so a reported failure can be
        // reproduced.
        QRandomGenerator random(20261212);
        QElapsedTimer timer;
        timer.start();
        int switchedToUtf8 = 0;
        int failures = 0;
        QString firstFailure;
        const auto check = [&](const QString& text, const QString& back, const char* path) {
            // Every mismatch is counted, but only the first is kept; it is percent-encoded so that
            // CR LF and unpaired characters stay readable in the message.
            if (back != text && failures++ == 0)
                firstFailure = QString::fromLatin1(path) + QStringLiteral(": ")
                    + QString::fromLatin1(text.toUtf8().toPercentEncoding());
        };
        for (int i = 0; i < 100000; ++i) {
            const QString text = randomEditorText(random);
            check(text, DecodeTextFileBytes(TextFileBytes(text, TextEncoding::Utf8)), "new document");
            const QByteArray codePage = TextFileBytes(text, TextEncoding::CodePage1256);
            check(text, DecodeTextFileBytes(codePage), "1256 document");
            // This counts texts that fit the code page but were still not written as their plain
            // code-page bytes plus CR LF. The count is only printed, not asserted.
            if (FitsCodePage1256(text) && codePage != EncodeCodePage1256(text + QStringLiteral("\r\n")))
                ++switchedToUtf8;
            // This is the same code-page write but in LF-only form, which must still decode to the
            // CR LF text.
            check(text, DecodeTextFileBytes(TextFileBytes(text, TextFormat(TextEncoding::CodePage1256, true))),
                  "1256 LF-only document");
            check(text, DecodeAutosaveBytes(AutosaveFileBytes(text)), "autosave");
        }
        // and through the files themselves for some
        for (int i = 0; i < 200; ++i) {
            const QString text = randomEditorText(random);
            const QString file = path(QStringLiteral("r.txt"));
            // Both encodings are written to the same file in turn, so each read sees only the
            // latest write.
            for (const TextEncoding e : {TextEncoding::Utf8, TextEncoding::CodePage1256}) {
                QVERIFY(WriteTextFile(file, text, e));
                check(text, ReadTextFile(file), "document file");
            }
        }
        qInfo("%d of 100000 Windows-1256 texts written in UTF-8 to read back unchanged; %lld ms", switchedToUtf8,
              timer.elapsed());
        QVERIFY2(failures == 0, qPrintable(QStringLiteral("%1 changed; first: %2").arg(failures).arg(firstFailure)));
    }

    // Each write encodes only what changed since the last one; the bytes must
    // be the whole encoding's, also beside emoji, lone surrogates and across
    // the 8-unit steps of the length count.
    void autosaveBytesFollowEdits()
    {
        QRandomGenerator random(20261213);
        // the first seven hold no surrogate
        const QString pieces[] = {QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("\r\n"),
                                  QStringLiteral(u"\u0633"), QStringLiteral(u"\u0627\u0644"), QStringLiteral(u"\u00E9"),
                                  QStringLiteral(u"\u07FF\u0800\uFFFD"), QStringLiteral(u"\U0001F600"),
                                  QString(QChar(0xD83D)), QString(QChar(0xDE00)), QStringLiteral(u"\U00010000"),
                                  QStringLiteral("abcdefghijklmnopq")};
        QString before;
        QByteArray beforeBytes = AutosaveFileBytes(before);
        for (int step = 0; step < 4000; ++step) {
            QString text = before;
            const qsizetype at = text.isEmpty() ? 0 : qsizetype(random.bounded(int(text.size()) + 1));
            // In one step out of four, up to five units are cut, limited to what remains after the
            // position. A cut may split a surrogate pair and leave a lone half.
            const qsizetype cut = std::min<qsizetype>(text.size() - at, random.bounded(4) == 0 ? random.bounded(6) : 0);
            QString put;
            for (int k = random.bounded(3); k > 0; --k) {
                // surrogates seldom, so that most texts keep long runs without one
                const int last = random.bounded(20) == 0 ? int(std::size(pieces)) : 7;
                put += pieces[random.bounded(last)];
            }
            if (random.bounded(2) == 0)
                put += pieces[11];
            text.replace(at, cut, put);
            // Now and then the text is emptied, which checks the incremental path from a non-empty
            // text to an empty one.
            if (random.bounded(150) == 0)
                text.clear();
            const QByteArray bytes = AutosaveFileBytes(text, before, beforeBytes);
            QVERIFY2(bytes == AutosaveFileBytes(text),
                     qPrintable(QStringLiteral("step %1: %2").arg(step).arg(QString::fromLatin1(text.toUtf8().toPercentEncoding()))));
            before = text;
            // The next step builds on the incremental result itself, so a wrong byte carries
            // forward and is caught at the next comparison.
            beforeBytes = bytes;
        }
    }

    void autosaveCarriesItsMark()
    {
        const QString text = QStringLiteral(u"\u0633\u06AF");
        // An autosave is always UTF-8 with a mark and a final CR LF, even for text that would fit
        // the code page.
        QCOMPARE(AutosaveFileBytes(text), QByteArray("\xEF\xBB\xBF\xD8\xB3\xDA\xAF\r\n"));
        // an autosave without the mark, from before: read as a document
        writeBytes(QStringLiteral("old.dat"), "\xDF\xCA\xC7\xC8\r\nx\r\n");
        // Without the mark, the bytes are detected as Windows-1256 and the final CR LF is dropped,
        // just as for a document.
        QCOMPARE(ReadAutosaveFile(path(QStringLiteral("old.dat"))), QStringLiteral(u"\u0643\u062A\u0627\u0628\r\nx"));
        QCOMPARE(ReadAutosaveFile(path(QStringLiteral("missing.dat"))), QString());
    }

    void longAutosaveIsReadWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("16000 Arabic letters and one outside the code page")
            << QString(16000, QChar(0x0628)) + QChar(0x05D0);
        QString lines;
        // "line of text\r\n" is 14 characters, so the loop stops at 2285 × 14 = 31990, and nine
        // 'e' bring the text to exactly 31999.
        while (lines.size() < 31990)
            lines += QStringLiteral("line of text\r\n");
        lines += QString(31999 - lines.size(), u'e');
        QTest::addRow("31999 ASCII characters with line breaks") << lines;
        QTest::addRow("past the editor's length") << QString(40000, u'x');
    }
    void longAutosaveIsReadWhole()
    {
        QFETCH(QString, text);
        QFile f(path(QStringLiteral("vltrsave.dat")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The assertion makes sure each autosave is longer in bytes than kMaxTextLength, so a
        // reader that stopped at that many bytes would fail the comparison.
        QVERIFY(f.write(AutosaveFileBytes(text)) > kMaxTextLength);
        f.close();
        QCOMPARE(ReadAutosaveFile(path(QStringLiteral("vltrsave.dat"))), text);
    }

    void onlyRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("refusal");
        QTest::addRow("missing") << "missing" << int(FileRefusal::Missing);
        QTest::addRow("folder") << "folder" << int(FileRefusal::NotRegular);
        QTest::addRow("named pipe") << "named pipe" << int(FileRefusal::NotRegular);
        QTest::addRow("symlink loop") << "symlink loop" << int(FileRefusal::Unreadable);
        QTest::addRow("write-only") << "write-only" << int(FileRefusal::Unreadable);
        QTest::addRow("missing folder on the way") << "missing folder" << int(FileRefusal::Missing);
    }
    void onlyRegularFilesAreRead()
    {
        QFETCH(QString, kind);
        QFETCH(int, refusal);
        QString file = path(kind + QStringLiteral(".txt"));
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.txt")));
        else if (kind == QLatin1String("named pipe"))
            QVERIFY(filekinds::makeFifo(file));
        else if (kind == QLatin1String("symlink loop"))
            QVERIFY(filekinds::makeSymlinkLoop(file));
        else if (kind == QLatin1String("write-only"))
            QVERIFY(filekinds::makeWriteOnly(file));
        else if (kind == QLatin1String("missing folder"))
            file = path(QStringLiteral("nowhere/x.txt"));
        // The object stays alive until the end of the slot. If it cannot become active, the test
        // is skipped rather than reporting permission results that the run does not show.
        filekinds::NoPermissionOverride asUser;
        if (!asUser.active())
            QSKIP("running as root without the means to drop the permission override");
        // The output starts non-empty to prove that a refusal clears it.
        QByteArray bytes("stale");
        QString reason;
        QCOMPARE(int(ReadRegularFile(file, kMaxFileBytes, &bytes, &reason)), refusal);  // a pipe would hang here
        QVERIFY(bytes.isEmpty());
        QVERIFY(!reason.isEmpty());
        TextFormat format;
        QString error;
        QCOMPARE(ReadTextFile(file, &format, &error), QString());
        // ReadTextFile passes on the same reason that ReadRegularFile gives.
        QCOMPARE(error, reason);
    }

    void fullDiskLeavesTheOldFile_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addRow("document") << "document";
        QTest::addRow("recent files") << "recent files";
    }
    void fullDiskLeavesTheOldFile()
    {
        QFETCH(QString, writer);
        filekinds::FullDisk disk;
        if (!disk.ready())
            QSKIP(qPrintable(disk.why()));
        const QByteArray old = writer == QLatin1String("document")
            ? QByteArray("old text\r\n")
            : QByteArray("[Recent Files]\r\nFile1=/a.txt\r\n");
        const QString file = disk.path(QStringLiteral("target"));
        QVERIFY(disk.put(QStringLiteral("target"), old));
        // The old content is written first and the disk is filled afterwards, so the write under
        // test is the one that runs out of space.
        QVERIFY(disk.fill());
        if (writer == QLatin1String("document")) {
            QString error;
            // 3000 Arabic letters are far more than the filled disk can take, so the write must
            // fail and say why.
            QVERIFY(!WriteTextFile(file, QString(3000, QChar(0x0628)), TextFormat{}, &error));
            QVERIFY2(!error.isEmpty(), "the reason of the failure");
        } else {
            QVERIFY(!WriteProfileString(file, QStringLiteral("Recent Files"), QStringLiteral("File2"),
                                        QStringLiteral("/b.txt")));
        }
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The old file must be intact byte for byte.
        QCOMPARE(f.readAll(), old);
        // The count includes hidden files, so a leftover dot-named temporary would raise it above
        // the two expected entries.
        QCOMPARE(QDir(QFileInfo(file).path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary left
    }
};

// Runs with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestTextFiles)
#include "tst_textfiles.moc"
