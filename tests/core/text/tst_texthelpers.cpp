// The text helpers: trimming, line breaks, file titles, file existence.
#include "core/text/TextHelpers.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestTextHelpers : public QObject {
    Q_OBJECT

private slots:
    void trimTextStripsOnlySpaces_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Only the space character is stripped, and only at the two ends; a tab or a line break
        // stops the trim.
        QTest::addRow("two spaces, tab, x, space") << QStringLiteral("  \tx ") << QStringLiteral("\tx");
        QTest::addRow("line breaks stay") << QStringLiteral(" \r\na\r\n ") << QStringLiteral("\r\na\r\n");
        // A text of only spaces trims to nothing.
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

    void countLineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        // An empty text gives -1, not 0; any other text gives the number of CR LF pairs.
        QTest::addRow("empty") << QString() << -1;
        QTest::addRow("one line") << QStringLiteral("abc") << 0;
        QTest::addRow("one CR LF") << QStringLiteral("a\r\n") << 1;
        QTest::addRow("three lines") << QStringLiteral("a\r\nb\r\nc") << 2;
        // A bare LF is not counted, so this text counts as a single line.
        QTest::addRow("lone LF is no break") << QStringLiteral("a\nb") << 0;
    }
    void countLineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(CountLineBreaks(text), expected);
    }

    void fileTitleOf_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        // The title is the last part after either kind of separator, with its extension removed.
        QTest::addRow("C:\\a\\b.txt") << QStringLiteral("C:\\a\\b.txt") << QStringLiteral("b");
        QTest::addRow("/home/a/note.txt") << QStringLiteral("/home/a/note.txt") << QStringLiteral("note");
        // Without any separator, the expected title is empty.
        QTest::addRow("b.txt without folder") << QStringLiteral("b.txt") << QString();
        QTest::addRow("C:\\abc short name") << QStringLiteral("C:\\abc") << QStringLiteral("abc");
        // A three-letter last part is returned as it is, while a four-letter one without a dot
        // gives an empty title.
        QTest::addRow("C:\\abcd four characters") << QStringLiteral("C:\\abcd") << QString();
        QTest::addRow("mixed separators") << QStringLiteral("/a\\b/c.txt") << QStringLiteral("c");
    }
    void fileTitleOf()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(FileTitleOf(path), expected);
    }

    void fileExists()
    {
        QTemporaryDir dir;
        const auto path = [&dir](const char* name) { return dir.filePath(QLatin1String(name)); };
        QFile file(path("x.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(FileExists(path("x.txt")));
        // An empty path and a blank path are both reported as not existing.
        QVERIFY(!FileExists(QString()));
        QVERIFY(!FileExists(QStringLiteral("   ")));
        QVERIFY(!FileExists(dir.path()));  // a folder is no file
        QVERIFY(!FileExists(path("missing.txt")));
    }
};

QTEST_GUILESS_MAIN(TestTextHelpers)
#include "tst_texthelpers.moc"
