// The text and file helpers of the common module.
#include "core/text/allMod.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Tests of the common text and file helpers; every test writes into one temporary folder that
// lives as long as the test object, so a name used by two tests refers to the same file.
class TestAllMod : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }
    // Writes the bytes exactly as given, with no encoding or line-end change, so the reader under
    // test sees raw input. QVERIFY here returns from this helper only: a failed open marks the
    // test failed, but the caller goes on.
    void writeBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Gives an empty array when the file cannot be opened, so a missing file never equals expected
    // non-empty bytes.
    QByteArray readBytes(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    // TrimText removes only the space character from both ends: tabs, CR and LF at the edges stay,
    // inner runs of spaces stay, and a string of spaces alone becomes empty.
    void trimTextStripsOnlySpaces_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::addRow("two spaces, tab, x, space") << QStringLiteral("  \tx ") << QStringLiteral("\tx");
        QTest::addRow("line breaks stay") << QStringLiteral(" \r\na\r\n ") << QStringLiteral("\r\na\r\n");
        QTest::addRow("only spaces") << QStringLiteral("    ") << QString();
        QTest::addRow("empty") << QString() << QString();
        QTest::addRow("inner spaces stay") << QStringLiteral(" a  b ") << QStringLiteral("a  b");
    }
    void trimTextStripsOnlySpaces()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(TrimText(input), expected);
    }

    // CountLineBreaks counts CR LF pairs only, so a lone LF is no break. The empty string gives -1
    // rather than 0, which sets it apart from one line without a break.
    void countLineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::addRow("empty") << QString() << -1;
        QTest::addRow("one line") << QStringLiteral("abc") << 0;
        QTest::addRow("one CR LF") << QStringLiteral("a\r\n") << 1;
        QTest::addRow("three lines") << QStringLiteral("a\r\nb\r\nc") << 2;
        QTest::addRow("lone LF is no break") << QStringLiteral("a\nb") << 0;
    }
    void countLineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(CountLineBreaks(text), expected);
    }

    // FileTitleOf takes the part after the last separator, backslash or slash, and drops its
    // extension. A path with no separator gives an empty title, and the two C:\abc rows pin a
    // length rule: three characters without a dot are kept, four give an empty result.
    void fileTitleOf_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::addRow("C:\\a\\b.txt") << QStringLiteral("C:\\a\\b.txt") << QStringLiteral("b");
        QTest::addRow("/home/a/note.txt") << QStringLiteral("/home/a/note.txt") << QStringLiteral("note");
        QTest::addRow("b.txt without folder") << QStringLiteral("b.txt") << QString();
        QTest::addRow("C:\\abc short name") << QStringLiteral("C:\\abc") << QStringLiteral("abc");
        QTest::addRow("C:\\abcd four characters") << QStringLiteral("C:\\abcd") << QString();
        QTest::addRow("mixed separators") << QStringLiteral("/a\\b/c.txt") << QStringLiteral("c");
    }
    void fileTitleOf()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(FileTitleOf(path), expected);
    }

    // Only an existing regular file counts: empty, blank, folder and missing paths all give false.
    void fileExists()
    {
        writeBytes(QStringLiteral("x.txt"), "x");
        QVERIFY(FileExists(path(QStringLiteral("x.txt"))));
        QVERIFY(!FileExists(QString()));
        QVERIFY(!FileExists(QStringLiteral("   ")));
        QVERIFY(!FileExists(dir.path()));  // a folder is no file
        QVERIFY(!FileExists(path(QStringLiteral("missing.txt"))));
    }

    // Every row fits the Windows-1256 code page, so the writer stores each character as one byte.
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
    // The writer appends one CR LF and the reader drops it again. For "line\r\n" (6 characters)
    // the file holds 8 bytes ending in CR LF, and reading gives back the 6 characters. encoding
    // starts as Utf8, so the last check proves the reader set it.
    void codePageRoundTrip()
    {
        QFETCH(QString, text);
        const QString file = path(QStringLiteral("round.txt"));
        QVERIFY(WriteTextFile(file, text));
        const QByteArray bytes = readBytes(QStringLiteral("round.txt"));
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(bytes.size(), text.size() + 2);  // one byte a character: Windows-1256
        TextEncoding encoding = TextEncoding::Utf8;
        QCOMPARE(ReadTextFile(file, &encoding), text);
        QCOMPARE(encoding, TextEncoding::CodePage1256);
    }

    // Checks the encoder and the decoder against fixed bytes in each direction, so a mistake that
    // cancels out in a round trip still shows.
    void codePageBytesAreWindows1256()
    {
        // alef, beh, the Arabic comma, yeh as Windows-1256 bytes
        QCOMPARE(EncodeCodePage1256(QStringLiteral("\u0627\u0628\u060C\u064A")), QByteArray("\xC7\xC8\xA1\xED"));
        QCOMPARE(DecodeCodePage1256("\xC7\xC8\xA1\xED"), QStringLiteral("\u0627\u0628\u060C\u064A"));
    }

    // The boundary lies between 32000 and 32001 bytes: one byte more gives empty text, not a
    // shortened one.
    void sizeLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("read");
        QTest::addRow("32000 bytes") << 32000 << true;
        QTest::addRow("32001 bytes") << 32001 << false;
    }
    void sizeLimit()
    {
        QFETCH(int, size);
        QFETCH(bool, read);
        writeBytes(QStringLiteral("big.txt"), QByteArray(size, 'a'));
        const QString text = ReadTextFile(path(QStringLiteral("big.txt")));
        QCOMPARE(text.size(), read ? size : 0);
    }

    // A file whose first byte is 0xFF comes back without its two leading bytes and without its
    // final CR LF, so these bytes read as "hello".
    void firstByteFFLosesTwoCharacters()
    {
        writeBytes(QStringLiteral("ff.txt"), QByteArray("\xFF\xFEhello\r\n"));
        QCOMPARE(ReadTextFile(path(QStringLiteral("ff.txt"))), QStringLiteral("hello"));
    }

    // The reader turns each LF, lone CR and CR LF into CR LF, then drops one line end at the very
    // end: "a\r\n\r\n" keeps one of its two, and "four\n" loses its. Empty and missing files both
    // give an empty string.
    void readerDropsOneFinalLineEnd()
    {
        writeBytes(QStringLiteral("a.txt"), "a\r\n\r\n");
        QCOMPARE(ReadTextFile(path(QStringLiteral("a.txt"))), QStringLiteral("a\r\n"));
        writeBytes(QStringLiteral("b.txt"), "b");
        QCOMPARE(ReadTextFile(path(QStringLiteral("b.txt"))), QStringLiteral("b"));
        writeBytes(QStringLiteral("lf.txt"), "one\ntwo\rthree\r\nfour\n");
        QCOMPARE(ReadTextFile(path(QStringLiteral("lf.txt"))), QStringLiteral("one\r\ntwo\r\nthree\r\nfour"));
        writeBytes(QStringLiteral("e.txt"), "");
        QCOMPARE(ReadTextFile(path(QStringLiteral("e.txt"))), QString());
        QCOMPARE(ReadTextFile(path(QStringLiteral("missing.txt"))), QString());
    }

    // The rows show that plain ASCII does not count as UTF-8, while a byte-order mark alone does.
    // Truncated, overlong and surrogate sequences are rejected.
    void utf8Detection_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::addRow("arabic in UTF-8") << QByteArray("\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8") << true;
        QTest::addRow("byte-order mark, ASCII after") << QByteArray("\xEF\xBB\xBFhi") << true;
        QTest::addRow("plain ASCII") << QByteArray("hello") << false;
        QTest::addRow("arabic in Windows-1256") << QByteArray("\xDF\xCA\xC7\xC8") << false;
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

    // A UTF-8 file with a byte-order mark reads without the mark and without its final CR LF, and
    // the encoding changes from the CodePage1256 it started as. Writing with Utf8 adds no mark:
    // only the character's UTF-8 bytes and CR LF.
    void utf8FileIsReadAsUtf8()
    {
        writeBytes(QStringLiteral("u.txt"), "\xEF\xBB\xBF\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8 \xE2\x82\xAC\r\n");
        TextEncoding encoding = TextEncoding::CodePage1256;
        QCOMPARE(ReadTextFile(path(QStringLiteral("u.txt")), &encoding), QStringLiteral("\u0643\u062A\u0627\u0628 \u20AC"));
        QCOMPARE(encoding, TextEncoding::Utf8);
        // and written back as UTF-8 when asked
        QVERIFY(WriteTextFile(path(QStringLiteral("u.txt")), QStringLiteral("\u0628"), TextEncoding::Utf8));
        QCOMPARE(readBytes(QStringLiteral("u.txt")), QByteArray("\xD8\xA8\r\n"));
    }

    // When FitsCodePage1256 is false, the writer stores plain UTF-8 with no mark. The reader
    // recognizes it, so the text comes back unchanged.
    void textOutsideTheCodePageIsWrittenAsUtf8()
    {
        // Hebrew alef and an emoji have no place in Windows-1256: nothing may become "?"
        const QString text = QStringLiteral("\u0627 \u05D0 \U0001F600");
        QVERIFY(!FitsCodePage1256(text));
        QVERIFY(WriteTextFile(path(QStringLiteral("w.txt")), text));
        QCOMPARE(readBytes(QStringLiteral("w.txt")), (text + QStringLiteral("\r\n")).toUtf8());
        QCOMPARE(ReadTextFile(path(QStringLiteral("w.txt"))), text);
    }

    // The writer also picks UTF-8 when the first character would encode to 0xFF, since the reader
    // drops a leading 0xFF pair; the text then round-trips whole.
    void firstByteFFIsWrittenAsUtf8()
    {
        // U+06D2 is 0xFF in the code page: written so, it would come back without two characters
        const QString text = QStringLiteral("\u06D2\u0628 ok");
        QVERIFY(WriteTextFile(path(QStringLiteral("yeh.txt")), text));
        QCOMPARE(readBytes(QStringLiteral("yeh.txt")), (text + QStringLiteral("\r\n")).toUtf8());
        QCOMPARE(ReadTextFile(path(QStringLiteral("yeh.txt"))), text);
    }

    // Permissions that allow only reading do not stop the write, and the file is writable
    // afterwards.
    void writeOverReadOnlyFile()
    {
        const QString file = path(QStringLiteral("ro.txt"));
        writeBytes(QStringLiteral("ro.txt"), "old");
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadUser);
        QVERIFY(WriteTextFile(file, QStringLiteral("new")));
        QCOMPARE(readBytes(QStringLiteral("ro.txt")), QByteArray("new\r\n"));
        QVERIFY(QFileInfo(file).isWritable());
    }

    // A write into a missing folder returns false and fills the optional error string.
    void writeFailureIsReported()
    {
        QString error;
        QVERIFY(!WriteTextFile(path(QStringLiteral("no/such/folder/x.txt")), QStringLiteral("x"),
                               TextEncoding::CodePage1256, &error));
        QVERIFY(!error.isEmpty());
    }
};

// QTEST_GUILESS_MAIN runs the tests with a core application only; none of these helpers needs
// widgets.
QTEST_GUILESS_MAIN(TestAllMod)
#include "tst_allmod.moc"
