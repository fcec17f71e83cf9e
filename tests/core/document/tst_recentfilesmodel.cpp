// The recent-files list without a window: what it reads, what it writes.
#include "core/document/RecentFiles.h"
#include "core/text/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

// numbered counts from `from` to `to` inclusive in either direction: numbered(1, 3) gives 1, 2, 3,
// and numbered(8, 1) gives 8 down to 1, each as /docs/N.txt.
QStringList numbered(int from, int to)
{
    QStringList list;
    for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1)
        list << QStringLiteral("/docs/%1.txt").arg(i);
    return list;
}

// This is the section header as the list writes it, CR LF included; rows append their slot lines
// after it.
const QByteArray kSectionLine = "[Recent Files]\r\n";

} // namespace

// Each test builds its own RecentFiles on the path set in init(). A second object loading the same
// file shows what was really written.
class TestRecentFilesModel : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // This is rcntfils.ini inside the one temporary folder, which lives as long as the test
    // object.
    QString file;

    // writeFile truncates, so the given bytes replace whatever an earlier step left.
    void writeFile(const QByteArray& bytes) const
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    QByteArray fileBytes() const
    {
        QFile f(file);
        // "(missing)" marks a file that cannot be opened, so an absent file is told apart from an
        // empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }

private slots:
    void init()
    {
        // Qt Test calls init() before every test function and every data row, so each one starts
        // without the file.
        file = dir.filePath(QStringLiteral("rcntfils.ini"));
        QFile::remove(file);
        // failedWriteKeepsTheList leaves a folder at the file's path; removeRecursively clears it
        // before the next test.
        QDir(file).removeRecursively();
    }

    void add_data()
    {
        QTest::addColumn<QByteArray>("before");  // "" for no file
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("listed");  // newest first
        // An empty "before" means no file exists; paths are listed newest first.
        QTest::addRow("one path, no file") << QByteArray() << QStringList{"/a.txt"} << QStringList{"/a.txt"};
        QTest::addRow("second path goes on top") << QByteArray() << QStringList{"/a.txt", "/b.txt"}
                                                 << QStringList{"/b.txt", "/a.txt"};
        // A path already listed keeps its place. Paths are compared with case, so /X.TXT and
        // /x.txt are both listed.
        QTest::addRow("A, B, A: a path already listed does not move")
            << QByteArray() << QStringList{"/a.txt", "/b.txt", "/a.txt"} << QStringList{"/b.txt", "/a.txt"};
        QTest::addRow("X.TXT and x.txt are two paths")
            << QByteArray() << QStringList{"/X.TXT", "/x.txt"} << QStringList{"/x.txt", "/X.TXT"};
        // The list holds eight paths, and a ninth drops the oldest, /docs/1.txt. Reopening
        // /docs/1.txt on a full list changes nothing, because it is still listed.
        QTest::addRow("eight paths fill the list") << QByteArray() << numbered(1, 8) << numbered(8, 1);
        QTest::addRow("the ninth pushes out the oldest") << QByteArray() << numbered(1, 9) << numbered(9, 2);
        QTest::addRow("full list, the oldest opened again stays last")
            << QByteArray() << numbered(1, 8) + QStringList{"/docs/1.txt"} << numbered(8, 1);
        QTest::addRow("path with & and spaces") << QByteArray() << QStringList{"/d/Tom & Jerry.txt"}
                                                << QStringList{"/d/Tom & Jerry.txt"};
        QTest::addRow("Arabic path") << QByteArray() << QStringList{QString::fromUtf8("/\u0645\u0644\u0641.txt")}
                                     << QStringList{QString::fromUtf8("/\u0645\u0644\u0641.txt")};
        // Slots holding "Not Used" are free: the one path from the older file moves down under the
        // new path, and the free slots are not listed.
        QTest::addRow("list of the older program, Not Used slots")
            << QByteArray(kSectionLine + "RecentFile1=C:\\one.txt\r\nRecentFile2=Not Used\r\nRecentFile3=Not Used\r\n")
            << QStringList{"/new.txt"} << QStringList{"/new.txt", "C:\\one.txt"};
        // Each used slot moves down on its own: a free slot is not moved, so
        // the path below it stays and is listed twice. Kept as the program
        // always did it: stored lists were written this way.
        QTest::addRow("free slot between two paths: the lower path shows twice (meant)")
            << QByteArray(kSectionLine + "RecentFile1=/a.txt\r\nRecentFile2=Not Used\r\nRecentFile3=/c.txt\r\n")
            << QStringList{"/p.txt"} << QStringList{"/p.txt", "/a.txt", "/c.txt", "/c.txt"};
    }
    void add()
    {
        QFETCH(QByteArray, before);
        QFETCH(QStringList, opened);
        QFETCH(QStringList, listed);
        if (!before.isEmpty())
            writeFile(before);
        // Each test loads before adding, since paths() stays empty until load() runs.
        RecentFiles list(file);
        QVERIFY(list.load());
        for (const QString& path : opened) {
            QString error;
            // add reports a failure through the error string, which QVERIFY2 prints.
            QVERIFY2(list.add(path, &error), qPrintable(error));
        }
        QCOMPARE(list.paths(), listed);
        for (const QString& path : listed)
            QVERIFY2(list.contains(path), qPrintable(path));

        // the file holds the same list
        RecentFiles again(file);
        QVERIFY(again.load());
        QCOMPARE(again.paths(), listed);
    }

    void loadReadsTheSlots_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("listed");
        // Only the Recent Files section is read; slot keys in other sections are ignored.
        QTest::addRow("no section") << QByteArray("[Other]\r\nRecentFile1=/x.txt\r\n") << QStringList();
        // Missing slots, "Not Used" and empty values are skipped without leaving gaps, so slot 5
        // follows slot 1.
        QTest::addRow("gaps, Not Used and an empty value")
            << QByteArray(kSectionLine + "RecentFile1=/a.txt\r\nRecentFile2=Not Used\r\nRecentFile3=\r\n"
                                         "RecentFile5=/e.txt\r\n")
            << QStringList{"/a.txt", "/e.txt"};
        // A value counts as free when it starts with Not Used, even if more follows.
        QTest::addRow("a value starting with Not Used is free")
            << QByteArray(kSectionLine + "RecentFile1=Not Used (2)\r\nRecentFile2=/b.txt\r\n") << QStringList{"/b.txt"};
        // Section and key names match regardless of case, and paths are listed by slot number, not
        // by line order.
        QTest::addRow("odd case keys and section, slot order not line order")
            << QByteArray("[recent FILES]\r\nRECENTFILE2=/b.txt\r\nrecentfile1=/a.txt\r\n")
            << QStringList{"/a.txt", "/b.txt"};
        // Only RecentFile1 to RecentFile8 are slots; RecentFile9 and RecentFile0 are ignored.
        QTest::addRow("RecentFile9 and other keys are not slots")
            << QByteArray(kSectionLine + "RecentFile9=/z.txt\r\nRecentFile0=/y.txt\r\nRecentFile8=/h.txt\r\n")
            << QStringList{"/h.txt"};
        // Spaces around key and value are trimmed while spaces inside the path stay, and LF line
        // ends are read like CR LF.
        QTest::addRow("spaces around key and value, LF line ends")
            << QByteArray("[Recent Files]\n  RecentFile1 =  /a b.txt  \n") << QStringList{"/a b.txt"};
        // When a key appears twice, the first value wins.
        QTest::addRow("the same key twice: the first counts")
            << QByteArray(kSectionLine + "RecentFile1=/first.txt\r\nRecentFile1=/second.txt\r\n")
            << QStringList{"/first.txt"};
        // The old file's bytes are read through the Arabic code page and the UTF-8 file's as
        // UTF-8; each gives back the path it was written from.
        QTest::addRow("old file in the Arabic code page")
            << QByteArray(kSectionLine + "RecentFile1=C:\\" + EncodeCodePage1256(QString::fromUtf8("\u0645\u0644\u0641"))
                          + ".txt\r\n")
            << QStringList{QString::fromUtf8("C:\\\u0645\u0644\u0641.txt")};
        QTest::addRow("UTF-8 file") << QByteArray(kSectionLine + "RecentFile1=/\xD9\x85.txt\r\n")
                                    << QStringList{QString::fromUtf8("/\u0645.txt")};
    }
    void loadReadsTheSlots()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, listed);
        writeFile(content);
        RecentFiles list(file);
        QVERIFY(list.paths().isEmpty());  // nothing read before load()
        // problem starts as "unchanged", so the comparison shows that a successful load() clears
        // it rather than leaving it alone.
        QString problem = QStringLiteral("unchanged");
        QVERIFY(list.load(&problem));
        QCOMPARE(problem, QString());
        QCOMPARE(list.paths(), listed);
    }

    void missingFileIsAnEmptyList()
    {
        RecentFiles list(file);
        QString problem;
        QVERIFY(list.load(&problem));
        QVERIFY(problem.isEmpty());
        QVERIFY(list.paths().isEmpty());
        // The free-slot marker "Not Used" is never reported as a listed path.
        QVERIFY(!list.contains(QStringLiteral("Not Used")));
        QCOMPARE(fileBytes(), QByteArray("(missing)"));  // reading creates nothing
    }

    void writtenBytes_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<bool>("thenClear");
        QTest::addColumn<QByteArray>("after");
        // The file is written as the section header, then RecentFileN=path with CR LF for each
        // used slot, newest in slot 1.
        QTest::addRow("two paths, no file")
            << QByteArray() << QStringList{"/a.txt", "/b.txt"} << false
            << QByteArray(kSectionLine + "RecentFile1=/b.txt\r\nRecentFile2=/a.txt\r\n");
        // Rewriting keeps the other sections, the blank line and their order, and writes the slot
        // key in its usual case in place of recentfile1.
        QTest::addRow("odd case key is rewritten in place, other sections kept")
            << QByteArray("[Other]\r\nK=v\r\n[Recent Files]\r\nrecentfile1=/a.txt\r\n\r\n[Last]\r\nX=1\r\n")
            << QStringList{"/b.txt"} << false
            << QByteArray("[Other]\r\nK=v\r\n[Recent Files]\r\nRecentFile1=/b.txt\r\nRecentFile2=/a.txt\r\n\r\n"
                          "[Last]\r\nX=1\r\n");
        // Paths are written in UTF-8 with no byte-order mark.
        QTest::addRow("Arabic path in UTF-8 without a mark")
            << QByteArray() << QStringList{QString::fromUtf8("/\u0645.txt")} << false
            << QByteArray(kSectionLine + "RecentFile1=/\xD9\x85.txt\r\n");
        // An entry read through the code page moves down a slot and is written back in UTF-8.
        QTest::addRow("old code-page file is written back in UTF-8")
            << QByteArray(kSectionLine + "RecentFile1=/\xE3.txt\r\n") << QStringList{"/b.txt"} << false
            << QByteArray(kSectionLine + "RecentFile1=/b.txt\r\nRecentFile2=/\xD9\x85.txt\r\n");
        // clear writes all eight slots as "Not Used", whether or not a file existed before.
        QTest::addRow("clear after two paths")
            << QByteArray() << QStringList{"/a.txt", "/b.txt"} << true
            << QByteArray(kSectionLine + "RecentFile1=Not Used\r\nRecentFile2=Not Used\r\nRecentFile3=Not Used\r\n"
                                         "RecentFile4=Not Used\r\nRecentFile5=Not Used\r\nRecentFile6=Not Used\r\n"
                                         "RecentFile7=Not Used\r\nRecentFile8=Not Used\r\n");
        QTest::addRow("clear without a file")
            << QByteArray() << QStringList() << true
            << QByteArray(kSectionLine + "RecentFile1=Not Used\r\nRecentFile2=Not Used\r\nRecentFile3=Not Used\r\n"
                                         "RecentFile4=Not Used\r\nRecentFile5=Not Used\r\nRecentFile6=Not Used\r\n"
                                         "RecentFile7=Not Used\r\nRecentFile8=Not Used\r\n");
    }
    void writtenBytes()
    {
        QFETCH(QByteArray, before);
        QFETCH(QStringList, opened);
        QFETCH(bool, thenClear);
        QFETCH(QByteArray, after);
        if (!before.isEmpty())
            writeFile(before);
        RecentFiles list(file);
        QVERIFY(list.load());
        for (const QString& path : opened)
            QVERIFY(list.add(path));
        if (thenClear) {
            QVERIFY(list.clear());
            QVERIFY(list.paths().isEmpty());
            // After clear, contains no longer finds a path that was added.
            QVERIFY(opened.isEmpty() || !list.contains(opened.constFirst()));
        }
        QCOMPARE(fileBytes(), after);
        // st starts zero-filled; ::stat returns 0 when the file exists, and then the low nine mode
        // bits are compared.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);  // the list names the user's documents
    }

    void clearThenAddStartsAgain()
    {
        RecentFiles list(file);
        QVERIFY(list.load());
        for (const QString& path : numbered(1, 8))
            QVERIFY(list.add(path));
        QVERIFY(list.clear());
        QVERIFY(list.add(QStringLiteral("/docs/1.txt")));  // no longer listed: added again
        QCOMPARE(list.paths(), QStringList{QStringLiteral("/docs/1.txt")});
        // Reloading shows that the eight "Not Used" slots written by clear are not read back as
        // paths: only /docs/1.txt remains.
        RecentFiles again(file);
        QVERIFY(again.load());
        QCOMPARE(again.paths(), QStringList{QStringLiteral("/docs/1.txt")});
    }

    // The list is read once; a path is looked up in memory, while the shift
    // of add() starts from the file as another program may have left it.
    void addShiftsWhatTheFileHoldsNow()
    {
        RecentFiles list(file);
        QVERIFY(list.load());
        QVERIFY(list.add(QStringLiteral("/a.txt")));
        // Another writer replaces the file after the list was read.
        writeFile(kSectionLine + "RecentFile1=/x.txt\r\n");
        QCOMPARE(list.paths(), QStringList{QStringLiteral("/a.txt")});
        // listed in memory: nothing is written
        QVERIFY(list.add(QStringLiteral("/a.txt")));
        QCOMPARE(fileBytes(), kSectionLine + "RecentFile1=/x.txt\r\n");
        // Adding a new path shifts the slots the file holds now: /x.txt moves to slot 2, and
        // /a.txt, which was only in memory, is gone.
        QVERIFY(list.add(QStringLiteral("/b.txt")));
        QCOMPARE(list.paths(), (QStringList{QStringLiteral("/b.txt"), QStringLiteral("/x.txt")}));
    }

    void tooLargeFileIsNotRead_data()
    {
        QTest::addColumn<qint64>("size");
        // 1 MB here is 1,048,576 bytes, and a file one byte larger is already refused.
        QTest::addRow("just over 1 MB") << qint64(1024 * 1024 + 1);
        QTest::addRow("5 MB") << qint64(5) * 1024 * 1024;
    }
    void tooLargeFileIsNotRead()
    {
        QFETCH(qint64, size);
        // a valid list at its start: parsed, it would give /big.txt
        QByteArray content = kSectionLine + "RecentFile1=/big.txt\r\n";
        // The rest is padded with ';' so the file has exactly the row's size.
        content += QByteArray(size - content.size(), ';');
        writeFile(content);

        RecentFiles list(file);
        QString problem;
        // load returns false and sets problem to a message that names the file.
        QVERIFY(!list.load(&problem));
        QCOMPARE(problem, QStringLiteral("The recent-files list \"%1\" is larger than 1 MB and was not read. "
                                         "The list starts empty and replaces that file when a document is opened.")
                              .arg(file));
        QVERIFY(list.paths().isEmpty());
        QVERIFY(!list.contains(QStringLiteral("/big.txt")));
        QCOMPARE(QFileInfo(file).size(), size);  // left alone until a document is opened

        // The first add writes a new file in place of the large one, holding only the new path,
        // and a later load reads it without a problem.
        QVERIFY(list.add(QStringLiteral("/a.txt")));
        QCOMPARE(fileBytes(), kSectionLine + "RecentFile1=/a.txt\r\n");
        QCOMPARE(list.paths(), QStringList{QStringLiteral("/a.txt")});
        problem = QStringLiteral("unchanged");
        QVERIFY(list.load(&problem));
        QVERIFY(problem.isEmpty());
    }

    void failedWriteKeepsTheList()
    {
        RecentFiles list(file);
        QVERIFY(list.load());
        QVERIFY(list.add(QStringLiteral("/a.txt")));
        // the file's place taken by a folder: every write fails
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkdir(file));
        QString error;
        // add fails and its error names the file's path; the list in memory keeps /a.txt and does
        // not take /b.txt.
        QVERIFY(!list.add(QStringLiteral("/b.txt"), &error));
        QVERIFY2(error.contains(file), qPrintable(error));
        QCOMPARE(list.paths(), QStringList{QStringLiteral("/a.txt")});
        QVERIFY(!list.contains(QStringLiteral("/b.txt")));

        error.clear();
        // clear fails on the same write and sets a non-empty error.
        QVERIFY(!list.clear(&error));
        QVERIFY(!error.isEmpty());
        QVERIFY(list.paths().isEmpty());  // the user asked for an empty list
    }
};

// QTEST_GUILESS_MAIN builds main() around a QCoreApplication. The .moc include is needed because
// this Q_OBJECT class is declared in the .cpp.
QTEST_GUILESS_MAIN(TestRecentFilesModel)
#include "tst_recentfilesmodel.moc"
