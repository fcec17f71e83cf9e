// The window-free pieces of the editor: links under the mouse, the undo
// history and the saved-file comparison.
#include "core/document/AutosaveFile.h"
#include "core/text/LinkWords.h"
#include "core/document/SavedFileCheck.h"
#include "core/document/UndoHistory.h"
#include "core/text/TextFiles.h"

#include <QTemporaryDir>
#include <QtTest>
#include <utime.h>

// Qt Test runs each private slot as one test function; a slot named X_data fills the table of rows
// that X then reads with QFETCH once per row, so each pair must agree on column names and types.
class TestEditorPieces : public QObject {
    Q_OBJECT
private slots:
    void linkWordAt_data();
    void linkWordAt();
    void linkTarget_data();
    void linkTarget();
    void undoStepsBackAndForth();
    void undoKeepsTheLastHundred();
    void undoRecordsAnEmptyTextAsEmpty();
    void undoChangeAfterUndosCutsTheRedoBranch();
    void autosaveBytesAreMarkedUtf8_data();
    void autosaveBytesAreMarkedUtf8();
    void autosaveReadsBackUnchanged_data();
    void autosaveReadsBackUnchanged();
    void savedFileCheck();
    void savedFileCheckSeesChangesOnDisk();
};

void TestEditorPieces::linkWordAt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("word");

    // Positions given to LinkWordAt count from 1. In this text the link occupies indexes 4 to 28,
    // so position 5 is its first letter, 29 is its last and 30 is the space after it.
    const QString www = QStringLiteral("see www.some-site_1.com/a/b-c now");
    QTest::addRow("www link, on its first letter") << www << 5 << QStringLiteral("www.some-site_1.com/a/b-c");
    QTest::addRow("www link, in the middle") << www << 12 << QStringLiteral("www.some-site_1.com/a/b-c");
    QTest::addRow("www link, on its last letter") << www << 29 << QStringLiteral("www.some-site_1.com/a/b-c");
    QTest::addRow("on the space after the link") << www << 30 << QString();
    const QString port = QStringLiteral("go http://host:8080/x now");
    QTest::addRow("http link, on the host") << port << 12 << QStringLiteral("http://host");
    QTest::addRow("http link, on the port") << port << 17 << QStringLiteral("http://host:8080/x");
    QTest::addRow("http link, on the colon after the host") << port << 15 << QStringLiteral("http://host");
    QTest::addRow("link at the very start") << QStringLiteral("www.a.b") << 1 << QStringLiteral("www.a.b");
    QTest::addRow("link at the very end") << QStringLiteral("x ftp://f.org") << 13 << QStringLiteral("ftp://f.org");
    QTest::addRow("Arabic letter ends the run")
        << QStringLiteral(u"\u0639www.a.b\u0639") << 3 << QStringLiteral("www.a.b");
    QTest::addRow("on an Arabic letter") << QStringLiteral(u"www.a \u0639") << 7 << QString();
    // Out-of-range positions give an empty word instead of failing: 1 in an empty text, 4 in the
    // three-character "abc", and 0, which lies before the first position.
    QTest::addRow("empty text") << QString() << 1 << QString();
    QTest::addRow("past the end") << QStringLiteral("abc") << 4 << QString();
    QTest::addRow("before the start") << QStringLiteral("abc") << 0 << QString();
    // Position 5 is the second w (index 4, after "a", CR and LF), and the CR LF on each side
    // bounds the word.
    QTest::addRow("line break ends the run") << QStringLiteral("a\r\nwww.b.c\r\nd") << 5 << QStringLiteral("www.b.c");
}

void TestEditorPieces::linkWordAt()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, word);
    // An empty QString is the answer when no link word lies under the position, which is what the
    // empty rows compare against.
    QCOMPARE(LinkWordAt(text, position), word);
}

void TestEditorPieces::linkTarget_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("isLink");
    QTest::addColumn<QString>("target");
    // The target starts at the mark and keeps everything after it, so "../../etc/" and "file:/x:"
    // are cut off. Upper-case HTTP is accepted as well, and a word with no mark gives an empty
    // target.
    QTest::addRow("www") << QStringLiteral("www.a.com") << true << QStringLiteral("www.a.com");
    QTest::addRow("upper-case HTTP") << QStringLiteral("HTTP://a.com") << true << QStringLiteral("HTTP://a.com");
    QTest::addRow("ftp") << QStringLiteral("ftp://f.org/x") << true << QStringLiteral("ftp://f.org/x");
    QTest::addRow("path before www") << QStringLiteral("../../etc/www.a") << true << QStringLiteral("www.a");
    QTest::addRow("scheme-like prefix") << QStringLiteral("file:/x:http://a.b") << true << QStringLiteral("http://a.b");
    QTest::addRow("no link") << QStringLiteral("example.com") << false << QString();
    QTest::addRow("https is not among the marks") << QStringLiteral("https://a.b") << false << QString();
}

void TestEditorPieces::linkTarget()
{
    QFETCH(QString, word);
    QFETCH(bool, isLink);
    QFETCH(QString, target);
    // Both calls run on the same word, so a false from IsLinkWord has to come with an empty
    // LinkTarget.
    QCOMPARE(IsLinkWord(word), isLink);
    QCOMPARE(LinkTarget(word), target);
}

void TestEditorPieces::undoStepsBackAndForth()
{
    // A fresh history has nothing to undo. record puts each text in the slot after the current
    // position and returns true for these non-empty texts.
    UndoHistory h;
    QVERIFY(!h.canUndo());
    QVERIFY(h.record(QStringLiteral("a")));
    QVERIFY(h.record(QStringLiteral("ab")));
    QVERIFY(h.record(QStringLiteral("abc")));
    // Three records put "a", "ab" and "abc" in slots 1 to 3. Stepping back returns the text of the
    // slot before the position, so the third step back returns the empty text from before the
    // first record.
    QCOMPARE(h.position, 3);
    QCOMPARE(h.stepBack(), QStringLiteral("ab"));
    QCOMPARE(h.stepBack(), QStringLiteral("a"));
    QCOMPARE(h.stepBack(), QString());
    QVERIFY(!h.canUndo());
    QVERIFY(h.canRedo());
    // stepForward walks the same slots upward again until the position is back at the newest
    // record.
    QCOMPARE(h.stepForward(), QStringLiteral("a"));
    QCOMPARE(h.stepForward(), QStringLiteral("ab"));
    QCOMPARE(h.stepForward(), QStringLiteral("abc"));
    QVERIFY(!h.canRedo());
}

void TestEditorPieces::undoKeepsTheLastHundred()
{
    // Recording 150 texts, of lengths 1 to 150, overflows the history: the position stops at 100
    // and slot 100 holds the newest text.
    UndoHistory h;
    for (int i = 1; i <= 150; ++i)
        h.record(QString(i, u'x'));
    QCOMPARE(h.position, 100);
    QCOMPARE(h.texts[100], QString(150, u'x'));
    // Stepping back until canUndo is false takes exactly 100 steps and ends on the 50-character
    // text. The oldest state still reachable is therefore the one 100 changes before the newest.
    int undos = 0;
    QString text;
    while (h.canUndo()) {
        text = h.stepBack();
        ++undos;
    }
    QCOMPARE(undos, 100);
    QCOMPARE(text, QString(50, u'x'));
}

void TestEditorPieces::undoRecordsAnEmptyTextAsEmpty()
{
    UndoHistory h;
    h.record(QStringLiteral("a"));
    h.record(QStringLiteral("ab"));
    h.stepBack();
    h.stepBack();
    // After two undos the position is 0, so "x" goes into slot 1 over "a".
    h.record(QStringLiteral("x"));
    // the text is deleted: the position moves on; the slot that held "ab" now holds the empty text
    QVERIFY(!h.record(QString()));
    // record returned false, yet the empty text was stored: the position is 2, and stepping back
    // and forth moves between "x" and the empty text. The return value alone does not say whether
    // a slot was written.
    QCOMPARE(h.position, 2);
    QCOMPARE(h.texts[2], QString());
    QCOMPARE(h.stepBack(), QStringLiteral("x"));
    QCOMPARE(h.stepForward(), QString());
}

void TestEditorPieces::undoChangeAfterUndosCutsTheRedoBranch()
{
    UndoHistory h;
    h.record(QStringLiteral("a"));
    h.record(QStringLiteral("ab"));
    h.record(QStringLiteral("abc"));
    h.stepBack();
    h.stepBack();
    // After two undos the position is 1; recording "aX" writes slot 2 and moves the position
    // there.
    h.record(QStringLiteral("aX"));
    QCOMPARE(h.position, 2);
    // canRedo is false while slot 3 still holds "abc", so the end of the redo range is kept apart
    // from what the slots contain.
    QVERIFY(!h.canRedo());
    QCOMPARE(h.texts[3], QStringLiteral("abc"));  // kept, no longer reachable
}

void TestEditorPieces::autosaveBytesAreMarkedUtf8_data()
{
    QTest::addColumn<QString>("text");
    // The loop builds the 128 bytes 0x80 to 0xFF; decoding them gives the code page's characters
    // for that whole upper half in one text.
    QByteArray upperHalf;
    for (int b = 0x80; b <= 0xFF; ++b)
        upperHalf.append(char(b));
    QTest::addRow("every character of the upper half") << DecodeCodePage1256(upperHalf);
    QTest::addRow("ASCII with line breaks") << QStringLiteral("one\r\ntwo\tthree ~");
    QTest::addRow("Arabic with harakat") << QStringLiteral(u"\u0645\u064E\u0631\u062D\u0628\u0627 \u0639\u0644\u064A");
    // This text holds a character the code page lacks. The autosave still has to carry it through
    // UTF-8, and FitsCodePage1256 decides whether the code-page comparison below runs for it.
    QTest::addRow("a character outside the code page") << QStringLiteral(u"abc \u4E2D");
    QTest::addRow("empty") << QString();
}

void TestEditorPieces::autosaveBytesAreMarkedUtf8()
{
    QFETCH(QString, text);
    // QTemporaryDir removes its folder and the files in it when it goes out of scope at the end of
    // each row.
    QTemporaryDir dir;
    const QString autosave = dir.filePath(QStringLiteral("vltrsave.dat"));
    QVERIFY(WriteAutosaveFile(autosave, text));
    QFile a(autosave);
    QVERIFY(a.open(QIODevice::ReadOnly));
    // the program's own file carries its encoding: a byte-order mark, UTF-8, CR LF
    QCOMPARE(a.readAll(), "\xEF\xBB\xBF" + (text + QStringLiteral("\r\n")).toUtf8());
    // ReadAutosaveFile gives back the text without the mark and without the CR LF that the writer
    // added. For the empty row the file is just the three mark bytes and CR LF.
    QCOMPARE(ReadAutosaveFile(autosave), text);
    // the fast code-page table agrees with the codec
    if (FitsCodePage1256(text)) {
        // Qt's own "windows-1256" encoder serves as the reference. The check runs only for texts
        // that FitsCodePage1256 accepts, and both sides get the same trailing CR LF.
        QStringEncoder codec("windows-1256");
        QCOMPARE(EncodeCodePage1256(text + QStringLiteral("\r\n")), QByteArray(codec(text + QStringLiteral("\r\n"))));
    }
}

void TestEditorPieces::autosaveReadsBackUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::addRow("Latin") << QStringLiteral("hello\r\nworld");
    QTest::addRow("Arabic") << QStringLiteral(u"\u0645\u0631\u062D\u0628\u0627");
    QTest::addRow("starts with yeh barree") << QStringLiteral(u"\u06D2\u0628 x");
    QTest::addRow("outside the code page") << QStringLiteral(u"\u4E2D\u6587");
}

void TestEditorPieces::autosaveReadsBackUnchanged()
{
    QFETCH(QString, text);
    QTemporaryDir dir;
    // The general reader ReadTextFile must also return the original text, handling the mark and
    // the CR LF that WriteAutosaveFile adds.
    const QString path = dir.filePath(QStringLiteral("vltrsave.dat"));
    QVERIFY(WriteAutosaveFile(path, text));
    QCOMPARE(ReadTextFile(path), text);
    // A second, shorter write must replace the whole first content, not overwrite only its start.
    QVERIFY(WriteAutosaveFile(path, QStringLiteral("second")));
    QCOMPARE(ReadTextFile(path), QStringLiteral("second"));
    // After two writes the folder holds only the autosave file, so writing leaves no other files
    // beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("vltrsave.dat")});
}

void TestEditorPieces::savedFileCheck()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.txt"));
    // sameAsFile compares the text with what the file at path holds; one extra character is enough
    // to make them differ.
    QVERIFY(WriteTextFile(path, QStringLiteral("one\r\ntwo")));
    SavedFileCheck check;
    QVERIFY(check.sameAsFile(path, QStringLiteral("one\r\ntwo")));
    QVERIFY(!check.sameAsFile(path, QStringLiteral("one\r\ntwo!")));
    // An empty path acts like a document never saved: it matches only the empty text. A missing
    // file is treated the same way.
    QVERIFY(check.sameAsFile(QString(), QString()));
    QVERIFY(!check.sameAsFile(QString(), QStringLiteral("a")));
    QVERIFY(check.sameAsFile(dir.filePath(QStringLiteral("missing.txt")), QString()));
    QVERIFY(!check.sameAsFile(dir.filePath(QStringLiteral("missing.txt")), QStringLiteral("a")));
}

void TestEditorPieces::savedFileCheckSeesChangesOnDisk()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("note.txt"));
    QVERIFY(WriteTextFile(path, QStringLiteral("abc")));
    SavedFileCheck check;
    QVERIFY(check.sameAsFile(path, QStringLiteral("abc")));

    // same size, and the modification time put back: the change time still tells
    QFileInfo before(path);
    // ReadWrite does not truncate, so writing "xyz" at offset 0 replaces the three bytes and the
    // size stays 3.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.write("xyz");
    f.close();
    // utimbuf takes the access time first, then the modification time, both in whole seconds.
    struct utimbuf times {before.lastRead().toSecsSinceEpoch(), before.lastModified().toSecsSinceEpoch()};
    utime(QFile::encodeName(path).constData(), &times);
    // The old text no longer matches, even though size and modification time look unchanged. The
    // new bytes do match.
    QVERIFY(!check.sameAsFile(path, QStringLiteral("abc")));
    QVERIFY(check.sameAsFile(path, QStringLiteral("xyz")));

    // replaced by another file (a new inode), as editors that save by renaming do
    QVERIFY(WriteTextFile(path, QStringLiteral("new")));
    QVERIFY(check.sameAsFile(path, QStringLiteral("new")));

    // Once the file is removed only the empty text matches, as for a path that never existed.
    QVERIFY(QFile::remove(path));
    QVERIFY(!check.sameAsFile(path, QStringLiteral("new")));
    QVERIFY(check.sameAsFile(path, QString()));
}

// QTEST_GUILESS_MAIN builds main() around a QCoreApplication. The .moc include is needed because
// this Q_OBJECT class is declared in the .cpp.
QTEST_GUILESS_MAIN(TestEditorPieces)
#include "tst_editorpieces.moc"
