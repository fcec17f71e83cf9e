// The recent-files list: data/rcntfils.ini and the "Open Recent" submenu.
#include "support/AppFixture.h"
#include "core/text/ProgramFolder.h"

#include "ui/editor/EditorBox.h"
#include "ui/shell/Application.h"
#include "ui/shell/MainWindow.h"
#include "ui/editor/EditorController.h"
#include "ui/commands/CommandRegistry.h"
#include "core/document/Document.h"
#include "core/text/ProfileFile.h"

#include <QAction>
#include <QDir>

namespace {

// Test fixture with helpers that read the list file directly and query the eight recent-file
// actions, so each test can compare what is stored on disk with what the menu shows.
struct Window : AppFixture {
    QString ini() const { return DataPath(QStringLiteral("rcntfils.ini")); }
    QString entry(int i) const
    {
        // Reads key RecentFileN from section [Recent Files]; a key absent from the file comes back
        // as "(missing)", which lets tests tell a slot never written apart from one written as
        // "Not Used".
        return GetProfileString(ini(), QStringLiteral("Recent Files"), QStringLiteral("RecentFile%1").arg(i),
                                QStringLiteral("(missing)"));
    }
    QStringList entries() const
    {
        QStringList list;
        // Slots are numbered 1 to 8, so the result always has eight strings, with "(missing)"
        // wherever a key is absent.
        for (int i = 1; i <= 8; ++i)
            list << entry(i);
        return list;
    }
    // cmd::recentFiles is indexed from zero while slots are numbered from one, hence the i - 1.
    QAction* recent(int i) const { return app.commands().action(cmd::recentFiles[(i) - 1]); }
    // The paths the menu shows, in order.
    QStringList shown() const
    {
        QStringList list;
        // Hidden actions are skipped, so empty or placeholder slots leave no gap; each visible
        // action carries its full path in data().
        for (int i = 1; i <= 8; ++i)
            if (recent(i)->isVisible())
                list << recent(i)->data().toString();
        return list;
    }
    bool menuEnabled() const
    {
        // True only when both the submenu and its Clear command are enabled, so tests check that
        // the two switch together.
        return app.commands().action(cmd::openRecentMenu)->isEnabled() && app.commands().action(cmd::clearRecent)->isEnabled();
    }
};

// Prefixes each of the first count names with /docs/, so data rows can be written as short file
// names.
QStringList paths(const char* const* names, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("/docs/") + QString::fromLatin1(names[i]);
    return list;
}

} // namespace

class TestRecentFiles : public QObject {
    Q_OBJECT

private slots:
    // With no list file written, loading leaves the submenu, the Clear command and the separator
    // off, and no entry visible.
    void withoutAListTheSubmenuStaysDisabled()
    {
        Window w;
        w.app.recentFiles().load();
        QVERIFY(!w.app.commands().action(cmd::openRecentMenu)->isEnabled());
        QVERIFY(!w.app.commands().action(cmd::clearRecent)->isEnabled());
        QVERIFY(!w.app.commands().action(cmd::recentFilesSeparator)->isVisible());
        QVERIFY(w.shown().isEmpty());
    }

    // Each row gives the paths opened in order and the list expected afterwards, newest first.
    void openingPushesNewPathsOnTop_data()
    {
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("listed");  // RecentFile1 first
        // Reopening A moves it back to the top instead of adding a second entry: A, B, A gives B,
        // A.
        static const char* const abA[] = {"A.txt", "B.txt", "A.txt"};
        static const char* const ba[] = {"B.txt", "A.txt"};
        QTest::addRow("A, B, A") << paths(abA, 3) << paths(ba, 2);
        // Nine opens overflow the eight slots: the oldest, 1.txt, drops off and 9.txt becomes
        // RecentFile1.
        static const char* const nine[] = {"1.txt", "2.txt", "3.txt", "4.txt", "5.txt", "6.txt", "7.txt", "8.txt", "9.txt"};
        static const char* const lastEight[] = {"9.txt", "8.txt", "7.txt", "6.txt", "5.txt", "4.txt", "3.txt", "2.txt"};
        QTest::addRow("nine files") << paths(nine, 9) << paths(lastEight, 8);
        // Paths differing only in case are kept as two entries, so the duplicate check is
        // case-sensitive.
        static const char* const cases[] = {"X.TXT", "x.txt"};
        static const char* const casesListed[] = {"x.txt", "X.TXT"};
        QTest::addRow("X.TXT and x.txt") << paths(cases, 2) << paths(casesListed, 2);
        // The ampersand and spaces must reach both the file and the action data unchanged.
        QTest::addRow("path with & and spaces") << QStringList{QStringLiteral("/d/Tom & Jerry.txt")}
                                                << QStringList{QStringLiteral("/d/Tom & Jerry.txt")};
    }
    void openingPushesNewPathsOnTop()
    {
        QFETCH(QStringList, opened);
        QFETCH(QStringList, listed);
        Window w;
        for (const QString& path : opened)
            w.app.recentFiles().add(path);

        QStringList expectedFile = listed;
        // Slots never written read back as "(missing)", so the expected file content is padded to
        // eight.
        while (expectedFile.size() < 8)
            expectedFile << QStringLiteral("(missing)");
        QCOMPARE(w.entries(), expectedFile);
        QCOMPARE(w.shown(), listed);
        QVERIFY(w.menuEnabled());
        QVERIFY(w.app.commands().action(cmd::recentFilesSeparator)->isVisible());
        for (const QString& path : listed)
            QVERIFY(w.app.recentFiles().contains(path));

        // a new window reads the same list back from the file
        Application again;
        again.recentFiles().load();
        // Only filled slots are compared; a second Application that loads the list must yield the
        // same paths, so the list survives through the file.
        for (int i = 1; i <= listed.size(); ++i)
            QCOMPARE(again.commands().action(cmd::recentFiles[(i) - 1])->data().toString(), listed.at(i - 1));
    }

    void listWrittenByTheOlderProgramIsRead()
    {
        Window w;
        // DataPath must resolve inside the fixture's data folder, otherwise the bytes written
        // below would not reach the file the program reads.
        QVERIFY(w.ini().startsWith(w.fx.path(QStringLiteral("data/"))));  // DataPath makes the data folder
        // CRLF line ends, backslash paths and "Not Used" placeholders: the two real paths show,
        // the placeholders do not.
        w.fx.writeBytes(QStringLiteral("data/rcntfils.ini"),
                        "[Recent Files]\r\nRecentFile1=C:\\docs\\one.txt\r\nRecentFile2=C:\\docs\\two.txt\r\n"
                        "RecentFile3=Not Used\r\nRecentFile4=Not Used\r\nRecentFile5=Not Used\r\n"
                        "RecentFile6=Not Used\r\nRecentFile7=Not Used\r\nRecentFile8=Not Used\r\n");
        w.app.recentFiles().load();
        QCOMPARE(w.shown(), (QStringList{QStringLiteral("C:\\docs\\one.txt"), QStringLiteral("C:\\docs\\two.txt")}));
        QVERIFY(w.menuEnabled());
        w.app.recentFiles().add(QStringLiteral("/new.txt"));
        // Adding shifts every slot down by one, so "Not Used" from RecentFile3 moves to
        // RecentFile4 unchanged rather than being dropped or rewritten.
        QCOMPARE(w.entries().mid(0, 4), (QStringList{QStringLiteral("/new.txt"), QStringLiteral("C:\\docs\\one.txt"),
                                                     QStringLiteral("C:\\docs\\two.txt"), QStringLiteral("Not Used")}));
    }

    // The answer queued for the prompter and whether the list should end up emptied; only Yes
    // clears.
    void clearRecentAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("cleared");
        QTest::addRow("Yes") << int(QMessageBox::Yes) << true;
        QTest::addRow("No") << int(QMessageBox::No) << false;
        // Cancel stands for dismissing the box without choosing, and must act like No.
        QTest::addRow("Esc or the close box") << int(QMessageBox::Cancel) << false;
    }
    void clearRecentAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, cleared);
        Window w;
        w.app.recentFiles().add(QStringLiteral("/a.txt"));
        w.app.recentFiles().add(QStringLiteral("/b.txt"));
        // The answer is queued before trigger, because the prompter must already hold it when the
        // command asks.
        w.fx.prompter.answer(QMessageBox::StandardButton(answer));
        w.app.commands().action(cmd::clearRecent)->trigger();

        const PromptRequest& q = w.fx.prompter.lastMessage();
        QCOMPARE(q.text, QStringLiteral("Are you sure?\r\nDo you want to clear recent files list?"));
        QCOMPARE(q.title, QStringLiteral("Open Recent"));
        QCOMPARE(q.icon, QMessageBox::Warning);
        QCOMPARE(q.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(q.defaultButton, QMessageBox::No);
        if (cleared) {
            // Clearing writes "Not Used" into all eight slots rather than removing the keys, so no
            // "(missing)" appears.
            QCOMPARE(w.entries(), QStringList(8, QStringLiteral("Not Used")));
            QVERIFY(w.shown().isEmpty());
            QVERIFY(!w.app.commands().action(cmd::recentFilesSeparator)->isVisible());
            QVERIFY(!w.app.commands().action(cmd::openRecentMenu)->isEnabled());
            QVERIFY(!w.app.commands().action(cmd::clearRecent)->isEnabled());
            QVERIFY(!w.app.recentFiles().contains(QStringLiteral("/a.txt")));
            // the next file starts a new list
            w.app.recentFiles().add(QStringLiteral("/c.txt"));
            QCOMPARE(w.shown(), QStringList{QStringLiteral("/c.txt")});
        } else {
            // Declining keeps both entries, newest first, and the menu stays enabled.
            QCOMPARE(w.shown(), (QStringList{QStringLiteral("/b.txt"), QStringLiteral("/a.txt")}));
            QVERIFY(w.menuEnabled());
        }
    }

    void unwritableListChangesNothing()
    {
        Window w;
        w.app.recentFiles().add(QStringLiteral("/a.txt"));
        // the list file's place taken by a folder: writes fail, reads give nothing
        QFile::remove(w.ini());
        QVERIFY(QDir().mkdir(w.ini()));
        w.app.recentFiles().add(QStringLiteral("/b.txt"));
        QCOMPARE(w.shown(), QStringList{QStringLiteral("/a.txt")});
        QVERIFY(w.fx.prompter.asked.isEmpty());
    }

    void typingDoesNotReadTheListAgain()
    {
        Window w;
        w.app.recentFiles().add(QStringLiteral("/a.txt"));
        QCOMPARE(w.shown(), QStringList{QStringLiteral("/a.txt")});
        // another program replaces the file; keys (each refreshes the command state) show the list as read
        w.fx.writeBytes(QStringLiteral("data/rcntfils.ini"), "[Recent Files]\r\nRecentFile1=/x.txt\r\n");
        w.app.editor()->setFocus();
        QTest::keyClicks(w.app.editor(), QStringLiteral("abc"));
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("abc"));
        QCOMPARE(w.shown(), QStringList{QStringLiteral("/a.txt")});
        // the program's own write reads the file again
        w.app.recentFiles().add(QStringLiteral("/b.txt"));
        // add reads the file before writing, so /x.txt from the outside write follows /b.txt; only
        // the first two entries are compared.
        QCOMPARE(w.shown().mid(0, 2), (QStringList{QStringLiteral("/b.txt"), QStringLiteral("/x.txt")}));
    }

    void oversizedListIsIgnored_data()
    {
        QTest::addColumn<qint64>("size");
        // One byte over 1 MB is the smallest size that must be refused.
        QTest::addRow("just over 1 MB") << qint64(1024 * 1024 + 1);
        QTest::addRow("50 MB") << qint64(50) * 1024 * 1024;
    }
    void oversizedListIsIgnored()
    {
        QFETCH(qint64, size);
        Window w;
        // a valid list at its start: parsed, it would show /big.txt
        QByteArray content = "[Recent Files]\r\nRecentFile1=/big.txt\r\n";
        // Comment lines of 2 + 1022 + 2 = 1026 bytes pad the file without adding entries; the loop
        // stops before passing size.
        const QByteArray padding = "; " + QByteArray(1022, 'x') + "\r\n";
        while (content.size() + padding.size() <= size)
            content += padding;
        // Semicolons fill the remaining gap, so the file is exactly size bytes long.
        content += QByteArray(size - content.size(), ';');
        const QString file = w.fx.writeBytes(QStringLiteral("data/rcntfils.ini"), content);

        // Start-up with an empty document, typing and the explicit load all get the chance to read
        // the file, yet only one message may result.
        w.app.load(QString());
        w.app.editor()->setFocus();
        QTest::keyClicks(w.app.editor(), QStringLiteral("abc"));
        w.app.recentFiles().load();
        QCOMPARE(w.shown(), QStringList());
        QCOMPARE(w.fx.prompter.messages().size(), 1);
        // The message must name the file's path; the message text is printed if the check fails.
        QVERIFY2(w.fx.prompter.messages().constFirst().contains(file), qPrintable(w.fx.prompter.messages().constFirst()));
        QVERIFY(w.fx.prompter.messages().constFirst().contains(QStringLiteral("larger than 1 MB")));

        // opening a document writes a fresh list in its place
        w.app.recentFiles().add(QStringLiteral("/a.txt"));
        QCOMPARE(w.shown(), QStringList{QStringLiteral("/a.txt")});
        QVERIFY(QFileInfo(file).size() < 1024);
        QCOMPARE(w.fx.prompter.messages().size(), 1);
    }
};

QTEST_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
