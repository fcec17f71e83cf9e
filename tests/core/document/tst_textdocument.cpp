// The pure pieces of the document commands: proposed names, the web page,
// text-file names and the INI file of the recent-files list.
#include "core/text/TextFiles.h"
#include "core/text/ProfileFile.h"
#include "core/document/TextDocument.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Each _data slot adds named rows whose columns the slot of the same name reads with QFETCH, so
// one test body runs once for each row.
class TestTextDocument : public QObject {
    Q_OBJECT

private:
    // xmllint's verdict on a file: "" when it is well-formed, else its complaint.
    static QString xmlProblems(const QString& path)
    {
        // Runs xmllint with --noout, so that only its complaints come out, on stderr. A normal
        // exit with code 0 means the file is well-formed. Any other result returns whatever
        // xmllint wrote to stderr.
        QProcess lint;
        lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
        // Waits up to 30 seconds. waitForFinished also returns false when the process never
        // started, so that case gives the same fixed message.
        if (!lint.waitForFinished(30000))
            return QStringLiteral("xmllint did not finish");
        if (lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0)
            return QString();
        return QString::fromUtf8(lint.readAllStandardError());
    }

private slots:
    void suggestFileName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("expected");
        // Leading spaces are skipped, and the first space after a word ends the name: "  hello
        // world" gives "hello".
        QTest::addRow("two spaces then hello world") << "  hello world" << 16 << "hello";
        // With no space in the text, it is cut at maxLength: 21 letters give the first 16.
        QTest::addRow("21 letters, no space") << "abcdefghijklmnopqrstu" << 16 << "abcdefghijklmnop";
        QTest::addRow("short word, no space") << "note" << 16 << "note";
        // CR LF is dropped instead of ending the name, so both lines run together up to the space
        // before x.
        QTest::addRow("lines line1 and line2 x") << "line1\r\nline2 x" << 16 << "line1line2";
        // A first word that ends at a space is kept whole even past maxLength: 26 letters come
        // back with a limit of 16. The 21-letter row, which has no space, is cut.
        QTest::addRow("long first word is kept whole") << "abcdefghijklmnopqrstuvwxyz end" << 16
                                                       << "abcdefghijklmnopqrstuvwxyz";
        QTest::addRow("tabs dropped") << "a\tb\tc" << 16 << "abc";
        QTest::addRow("slash and other characters a file name cannot hold dropped")
            << "1/2\\3:4*5?6\"7<8>9|0 rest" << 16 << "1234567890";
        // Unlike the leading spaces of the first row, a space that follows a removed line break
        // ends the name at once, so the proposal is empty.
        QTest::addRow("empty line then space") << "\r\n x" << 16 << "";
        QTest::addRow("empty") << "" << 16 << "";
        // Non-Latin letters are name characters, and the space still ends the name.
        QTest::addRow("arabic word") << QString::fromUtf8("\u0645\u0631\u062D\u0628\u0627 \u0628\u0643") << 16
                                     << QString::fromUtf8("\u0645\u0631\u062D\u0628\u0627");
    }
    void suggestFileName()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLength);
        QFETCH(QString, expected);
        QCOMPARE(SuggestFileName(text, maxLength), expected);
    }

    void webPageHasTheHeadTheLinesAndTheEnd()
    {
        const QString page = BuildWebPage(QStringLiteral("one\r\ntwo"));
        // Splitting on CR LF gives one more piece than there are line ends. The tenth piece is the
        // empty text after the last CR LF.
        const QStringList head = WebPageHead().split(QStringLiteral("\r\n"));
        QCOMPARE(head.size(), 10);  // nine lines, each ending in CR LF
        QVERIFY(head.at(0).startsWith(
            QLatin1String("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"")));
        QCOMPARE(head.at(1), QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\">"));
        // The blank lines after the html tag and after </head> belong to the fixed head.
        QCOMPARE(head.at(2), QString());
        QCOMPARE(head.at(3), QStringLiteral("<head>"));
        QCOMPARE(head.at(4), QStringLiteral("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />"));
        QCOMPARE(head.at(5), QStringLiteral("<title></title>"));
        QCOMPARE(head.at(6), QStringLiteral("</head>"));
        QCOMPARE(head.at(7), QString());
        QCOMPARE(head.at(8), QStringLiteral("<body>"));
        // The whole page is the head, then the text with each CR LF turned into <br/>, then CR LF,
        // </body>, CR LF and </html>, with no line end after the last tag.
        QCOMPARE(page, WebPageHead() + QStringLiteral("one<br/>two\r\n</body>\r\n</html>"));
    }

    void webPageIsWellFormed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("bodyHas");
        QTest::addRow("plain") << "hello" << "hello";
        // &, < and > are escaped, so the text cannot open or close tags.
        QTest::addRow("ampersand and angles") << "a & b <c> d>e" << "a &amp; b &lt;c&gt; d&gt;e";
        QTest::addRow("markup-looking text") << "</body><script>x</script>" << "&lt;/body&gt;&lt;script&gt;";
        // Text that looks like an entity is not kept as one: its & is escaped as well.
        QTest::addRow("entity-looking text") << "&nbsp; &amp;" << "&amp;nbsp; &amp;amp;";
        // A control character that XML 1.0 cannot hold becomes U+FFFD.
        QTest::addRow("control character") << QStringLiteral("a\x01z") << QStringLiteral("a\uFFFDz");
        // A lone CR and a tab are legal in XML and pass through. Only CR LF pairs become <br/>.
        QTest::addRow("lone cr and tab") << "a\rb\tc" << "a\rb\tc";
        // A character outside the BMP, stored as a surrogate pair, passes through unchanged.
        QTest::addRow("arabic and emoji") << QString::fromUtf8("\u0633\u0644\u0627\u0645 \U0001F600")
                                          << QString::fromUtf8("\u0633\u0644\u0627\u0645 \U0001F600");
        // A lone high surrogate has no UTF-8 form, so it becomes U+FFFD.
        QTest::addRow("lone surrogate") << QString(QChar(0xD800)) + u'x' << QStringLiteral("\uFFFDx");
        // Empty text still leaves its own empty line between <body> and </body>.
        QTest::addRow("empty") << "" << "<body>\r\n\r\n</body>";
    }
    void webPageIsWellFormed()
    {
        QFETCH(QString, text);
        QFETCH(QString, bodyHas);
        const QString page = BuildWebPage(text);
        // The page is printed on failure, so the actual body can be compared with bodyHas.
        QVERIFY2(page.contains(bodyHas), qPrintable(page));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.htm"));
        // The page is written as UTF-8 before xmllint is looked for. The write is therefore tested
        // even in rows that the lint step skips.
        QVERIFY(WriteTextFile(path, page, TextEncoding::Utf8));
        if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty())
            QSKIP("xmllint (libxml2-utils) is not installed");
        const QString problems = xmlProblems(path);
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
    }

    void webPageTarget_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("target");
        QTest::addRow("/p/page.htm") << "/p/page.htm" << "/p/page.htm";
        // .htm and .HTML are both kept as chosen, so the extension check ignores case and accepts
        // both spellings.
        QTest::addRow("/p/page.HTML") << "/p/page.HTML" << "/p/page.HTML";
        // Any other extension is replaced by .htm.
        QTest::addRow("/p/page.txt") << "/p/page.txt" << "/p/page.htm";
        QTest::addRow("/p/mypage") << "/p/mypage" << "/p/mypage.htm";
        // A dot in a directory name is not an extension, so .htm is appended to the file name.
        QTest::addRow("/p.d/ab") << "/p.d/ab" << "/p.d/ab.htm";
        // A name that starts with a dot, such as .txt, counts as having no extension: it gets .htm
        // appended and is not replaced by it.
        QTest::addRow("/p/.txt") << "/p/.txt" << "/p/.txt.htm";
    }
    void webPageTarget()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, target);
        QCOMPARE(WebPageTarget(chosen), target);
    }

    void textFileNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("text");
        // notes.TXT shows that case is ignored. notxt, which has no dot, is expected to be a text
        // name while a bare x is not, so the check is more than a lookup of the part after a dot.
        for (const char* name : {"a.txt", "notes.TXT", "words.dic", "x.exc", "x.log", "x.scp", "x.wtx", "x.htm",
                                 "x.xbm", "x.ini", "x.inf", "x.bat", "x.wsc", "x.css", "x.wt", "x.js", "x.html",
                                 "x.shtm", "x.shtml", "notxt"})
            QTest::addRow("%s", name) << QString::fromLatin1(name) << true;
        // x.json and x.md are reported false: common text formats outside the list are not text
        // names here.
        for (const char* name : {"image.png", "x.doc", "x.t", "x", "x.json", "x.md"})
            QTest::addRow("%s", name) << QString::fromLatin1(name) << false;
    }
    void textFileNames()
    {
        QFETCH(QString, path);
        QFETCH(bool, text);
        // A directory prefix is added, so each name is judged as the last part of a full path.
        QCOMPARE(IsTextFileName(QStringLiteral("/home/u/") + path), text);
    }

    void profileReadsTheWindowsForm()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("r.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file mixes a comment line, a section before and one after the wanted section, CR LF
        // ends, an upper-case key with spaces around it and its value, and a value that holds "=".
        f.write("; list\r\n[Other]\r\nRecentFile1=/wrong\r\n[recent files]\r\n  RECENTFILE1 = /a b/c.txt  \r\n"
                "RecentFile2=x=y\r\n\r\n[Next]\r\nRecentFile3=/wrong\r\n");
        f.close();
        // Section names match ignoring case, so "Recent Files" finds "[recent files]". The key and
        // the value are trimmed, and the inner space of "/a b/c.txt" is kept.
        QCOMPARE(GetProfileString(ini, QStringLiteral("Recent Files"), QStringLiteral("RecentFile1"), "-"),
                 QStringLiteral("/a b/c.txt"));
        // Only the first "=" splits the key from the value.
        QCOMPARE(GetProfileString(ini, QStringLiteral("Recent Files"), QStringLiteral("RecentFile2"), "-"),
                 QStringLiteral("x=y"));
        // RecentFile3 sits under [Next], so the search ends at the next section header and returns
        // the default. RecentFile1 under [Other] is likewise never taken.
        QCOMPARE(GetProfileString(ini, QStringLiteral("Recent Files"), QStringLiteral("RecentFile3"), "-"),
                 QStringLiteral("-"));
        QCOMPARE(GetProfileString(ini, QStringLiteral("Missing"), QStringLiteral("RecentFile1"), "-"),
                 QStringLiteral("-"));
        // Keys come back lower-cased, as the lookups by "recentfile1" show. The comment line and
        // the blank line add nothing, which leaves 2 entries.
        const QHash<QString, QString> section = GetProfileSection(ini, QStringLiteral("RECENT FILES"));
        QCOMPARE(section.size(), 2);
        QCOMPARE(section.value(QStringLiteral("recentfile1")), QStringLiteral("/a b/c.txt"));
        QCOMPARE(section.value(QStringLiteral("recentfile2")), QStringLiteral("x=y"));
        QVERIFY(GetProfileSection(ini, QStringLiteral("Missing")).isEmpty());
        // A missing file gives the default, not an error.
        QCOMPARE(GetProfileString(dir.filePath(QStringLiteral("none.ini")), QStringLiteral("Recent Files"),
                                  QStringLiteral("RecentFile1"), "Not Used"),
                 QStringLiteral("Not Used"));
    }

    void profileWritesInPlaceAndAddsMissingKeys()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("r.ini"));
        const QString s = QStringLiteral("Recent Files");
        // Each write rewrites the file. A new section goes at the end. A new key goes at the end
        // of its own section, so RecentFile2 lands before [Other]. A key matched ignoring case is
        // replaced in place and takes the spelling of the latest write.
        QVERIFY(WriteProfileString(ini, s, QStringLiteral("RecentFile1"), QStringLiteral("/a.txt")));
        QVERIFY(WriteProfileString(ini, QStringLiteral("Other"), QStringLiteral("K"), QStringLiteral("v")));
        QVERIFY(WriteProfileString(ini, s, QStringLiteral("RecentFile2"), QStringLiteral("/b.txt")));
        QVERIFY(WriteProfileString(ini, s, QStringLiteral("recentfile1"), QString::fromUtf8("/\u0645.txt")));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The written file is UTF-8 with CR LF ends and no spaces around "=".
        QCOMPARE(QString::fromUtf8(f.readAll()),
                 QString::fromUtf8("[Recent Files]\r\nrecentfile1=/\u0645.txt\r\nRecentFile2=/b.txt\r\n[Other]\r\nK=v\r\n"));
        QCOMPARE(GetProfileString(ini, s, QStringLiteral("RecentFile1"), QString()), QString::fromUtf8("/\u0645.txt"));
        // A value that holds a line break is refused and nothing is written, so the key stays
        // absent.
        QVERIFY(!WriteProfileString(ini, s, QStringLiteral("RecentFile3"), QStringLiteral("/a\nb")));
        QCOMPARE(GetProfileString(ini, s, QStringLiteral("RecentFile3"), QStringLiteral("none")), QStringLiteral("none"));
    }

    void profileReadsAnOldFileInTheArabicCodePage()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("r.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The value is written in code page 1256 bytes, not UTF-8, and reading must still return
        // the original characters.
        f.write("[Recent Files]\r\nRecentFile1=C:\\" + EncodeCodePage1256(QString::fromUtf8("\u0645\u0644\u0641")) +
                ".txt\r\n");
        f.close();
        QCOMPARE(GetProfileString(ini, QStringLiteral("Recent Files"), QStringLiteral("RecentFile1"), QString()),
                 QString::fromUtf8("C:\\\u0645\u0644\u0641.txt"));
    }

    void profileWriteFailureLeavesTheFile()
    {
        QTemporaryDir dir;
        // The directory "gone" does not exist, so the write fails, and the file must not appear
        // afterwards.
        const QString ini = dir.filePath(QStringLiteral("gone/r.ini"));
        QVERIFY(!WriteProfileString(ini, QStringLiteral("Recent Files"), QStringLiteral("RecentFile1"),
                                    QStringLiteral("/a.txt")));
        QVERIFY(!QFile::exists(ini));
    }
};

// Creates a QCoreApplication without a GUI, which is enough for QProcess and the file work.
QTEST_GUILESS_MAIN(TestTextDocument)
#include "tst_textdocument.moc"
