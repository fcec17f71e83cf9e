// The autosave file: a write checked where it happens, temporary files that
// cannot be redirected, owner-only files, the user's data folder when the
// program folder is read-only, and the one message of a failure streak.
#include "support/AppFixture.h"
#include "support/ScratchMount.h"

#include "core/document/AutosaveFile.h"
#include "core/text/TextFiles.h"
#include "core/text/ProgramFolder.h"

#include <QAction>
#include <QRandomGenerator>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Messages are matched by this opening text, so the rest of the message can name the path and the
// system error.
const QString kLost = QStringLiteral("Unsaved text cannot be kept safe");

// lstat looks at a link itself, not at its target. 0xFFFF means no such name, and it never equals
// a compared mode such as 0600. The 07777 mask drops the file-type bits.
unsigned modeOf(const QString& path)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0xFFFF;
    return st.st_mode & 07777;
}

// A file that cannot be opened reads as empty, so a missing file and an empty file give the same
// result here.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The names in a folder, so that a failed write is seen to leave no temporary file.
QStringList namesIn(const QString& folder)
{
    // Hidden and System are included so that dot-names such as the spare and dangling links are
    // listed too.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

int lostMessages(const ScriptedPrompter& prompter)
{
    int n = 0;
    // The bool from startsWith adds 1 for each matching message.
    for (const QString& text : prompter.messages())
        n += text.startsWith(kLost);
    return n;
}

// The results of the writer reach the window through its event queue.
void settle(Application& app)
{
    // The flush comes first, because the results it produces are posted to the event queue, and
    // processEvents then delivers them to the window.
    app.controller().flushAutosave();
    QCoreApplication::processEvents();
}

} // namespace

class TestAutosave : public QObject {
    Q_OBJECT
private slots:
    void fullDiskKeepsTheOldFileWhole()
    {
        QTemporaryDir dir;
        ScratchMount disk(dir.path() + QStringLiteral("/disk"), "size=64k");
        if (!disk.ok())
            QSKIP("mounting a 64 KB tmpfs needs root; the full-disk case is not run");
        // The first write is small, so it fits on the 64 KiB disk and leaves a whole old text to
        // protect.
        const QString path = disk.path + QStringLiteral("/vltrsave.dat");
        QString error;
        QVERIFY(WriteAutosaveFile(path, QStringLiteral("the text before"), &error));

        // larger than the whole file system: the write itself fails
        const QString huge(200 * 1024, u'x');
        QVERIFY(!WriteAutosaveFile(path, huge, &error));
        // The error must be the system's text for ENOSPC, not a generic failure.
        QCOMPARE(error, QString::fromStdString(std::generic_category().message(ENOSPC)));
        QCOMPARE(ReadTextFile(path), QStringLiteral("the text before"));
        // Only the autosave name is left, so the failed write leaves no partly written spare or
        // temporary file behind.
        QCOMPARE(namesIn(disk.path), QStringList{QStringLiteral("vltrsave.dat")});

        // room again: the next write goes through
        QVERIFY(WriteAutosaveFile(path, QStringLiteral("the text after"), &error));
        QCOMPARE(ReadTextFile(path), QStringLiteral("the text after"));
    }

    void failedWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("blocker");
        QTest::addRow("missing folder") << QStringLiteral("missing");
        QTest::addRow("target is a folder") << QStringLiteral("folder");
        QTest::addRow("read-only folder") << QStringLiteral("read-only");
    }
    void failedWriteKeepsTheOldFile()
    {
        QFETCH(QString, blocker);
        QTemporaryDir dir;
        QString folder = dir.path() + QStringLiteral("/data");
        QVERIFY(QDir().mkpath(folder));
        QString path = folder + QStringLiteral("/vltrsave.dat");
        QByteArray before;
        if (blocker == QLatin1String("missing")) {
            // The parent folder "gone" is never created.
            path = dir.path() + QStringLiteral("/gone/vltrsave.dat");
        } else if (blocker == QLatin1String("folder")) {
            // A folder is made under the autosave's own name, so it cannot be replaced by a file.
            QVERIFY(QDir().mkdir(path));
        } else {
            if (::geteuid() == 0)
                QSKIP("root writes into a folder of mode 0555; the read-only mount case covers it");
            // "old" is written before the folder loses its write bit, so there is content the
            // failed write must keep. Mode 0500 follows.
            QVERIFY(WriteAutosaveFile(path, QStringLiteral("old")));
            before = bytesOf(path);
            QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        }
        const QStringList namesBefore = namesIn(folder);
        QString error;
        QVERIFY(!WriteAutosaveFile(path, QStringLiteral("new text"), &error));
        QVERIFY(!error.isEmpty());
        // The folder holds the same names afterwards, so the failed write created no temporary
        // file.
        QCOMPARE(namesIn(folder), namesBefore);
        if (!before.isEmpty())
            QCOMPARE(bytesOf(path), before);
        // Write permission is restored so that QTemporaryDir can remove the folder.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void plantedLinksAreNotFollowed_data()
    {
        QTest::addColumn<QStringList>("links");  // names in the data folder that point at the victim
        QTest::addRow("the old fixed temporary name") << QStringList{QStringLiteral("vltrsave.dat.new")};
        QTest::addRow("guessable temporary names")
            << QStringList{QStringLiteral("vltrsave.dat.tmp"), QStringLiteral("vltrsave.dat.XXXXXX"),
                           QStringLiteral(".vltrsave.dat.new"), QStringLiteral("vltrsave.dat~")};
        QTest::addRow("the autosave name itself") << QStringList{QStringLiteral("vltrsave.dat")};
    }
    void plantedLinksAreNotFollowed()
    {
        QFETCH(QStringList, links);
        QTemporaryDir dir;
        const QString folder = dir.path() + QStringLiteral("/data");
        QVERIFY(QDir().mkpath(folder));
        // The victim lies outside the data folder. Every link in the row points at it.
        const QString victim = dir.path() + QStringLiteral("/victim.txt");
        {
            QFile f(victim);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("another file's content");
        }
        for (const QString& name : links)
            QVERIFY(QFile::link(victim, folder + u'/' + name));

        const QString path = folder + QStringLiteral("/vltrsave.dat");
        // The write must still succeed with the links in place, while the victim keeps its
        // content.
        QVERIFY(WriteAutosaveFile(path, QStringLiteral("the user's text")));
        QCOMPARE(bytesOf(victim), QByteArray("another file's content"));
        // Even in the row where the autosave name itself was a link, the name now holds a regular
        // file with mode 0600.
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(ReadTextFile(path), QStringLiteral("the user's text"));
        QCOMPARE(modeOf(path), 0600u);
    }

    // Once the file exists, each write fills the hidden spare beside it and
    // swaps the two: the file is always one whole text, the spare holds the
    // one before, and both go when the autosave is removed.
    void spareIsSwappedIn()
    {
        GuiFixture fx;
        // AutosavePath lies under the fixture's temporary program folder.
        const QString path = AutosavePath();
        const QString spare = AutosaveSparePath(path);
        QCOMPARE(QFileInfo(spare).fileName(), QStringLiteral(".vltrsave.dat.next"));
        QVERIFY(WriteAutosaveFile(path, QStringLiteral("first")));
        // The first write creates only the file; the spare appears with the second.
        QVERIFY(!QFile::exists(spare));
        QVERIFY(WriteAutosaveFile(path, QStringLiteral("a much longer second text, \u0645\u0631\u062D\u0628\u0627")));
        QCOMPARE(ReadTextFile(spare), QStringLiteral("first"));
        // shorter than what the spare held: nothing of the longer text is left at its end
        QVERIFY(WriteAutosaveFile(path, QStringLiteral("3rd")));
        QVERIFY(WriteAutosaveFile(path, QStringLiteral("4")));
        QCOMPARE(ReadTextFile(path), QStringLiteral("4"));
        // The bytes on disk are a UTF-8 byte-order mark, the text, and CR LF.
        QCOMPARE(bytesOf(path), QByteArray("\xEF\xBB\xBF" "4\r\n"));
        // After four writes the spare holds the third text, the one just before the last.
        QCOMPARE(ReadTextFile(spare), QStringLiteral("3rd"));
        QCOMPARE(modeOf(path), 0600u);
        QCOMPARE(modeOf(spare), 0600u);
        // Removing the autosave takes both names away.
        RemoveAutosaveFile();
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QFile::exists(spare));
    }

    // The writer's own run: each write rewrites the spare only from the first
    // byte that differs from what it put there two writes ago. Random edits
    // anywhere in the text, and a spare changed behind its back, must still
    // leave the file holding exactly the last text.
    void rememberedSpareTakesOnlyTheChangedBytes()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/vltrsave.dat");
        const QString spare = AutosaveSparePath(path);
        // The memory is carried across all 400 writes, which is what lets the writer rewrite only
        // the bytes that changed.
        AutosaveMemory memory;
        // The fixed seed repeats the same edits on every run.
        QRandomGenerator random(20261213);
        const QString alphabet = QStringLiteral("ab \r\n\u0645\u0631x");
        QString text = QStringLiteral("start");
        QString error;
        for (int step = 0; step < 400; ++step) {
            // Each step replaces 0 to 3 characters at a random position with 0 to 3 characters
            // drawn from the alphabet, which mixes CR, LF and Arabic letters. At the end of
            // "start" (at = 5), removed can only be 0.
            const int at = random.bounded(int(text.size()) + 1);
            const int removed = random.bounded(int(std::min<qsizetype>(3, text.size() - at)) + 1);
            QString added;
            for (int i = random.bounded(4); i > 0; --i)
                added += alphabet.at(random.bounded(int(alphabet.size())));
            text.replace(at, removed, added);
            // This happens at steps 50, 147, 244 and 341.
            if (step % 97 == 50) {
                // something else writes the spare: same length, other bytes
                const QByteArray old = bytesOf(spare);
                QFile f(spare);
                QVERIFY(f.open(QIODevice::WriteOnly));
                // The new content has the same size but different bytes, so the length alone
                // cannot show the change.
                f.write(QByteArray(old.size(), 'Z'));
            }
            QVERIFY2(WriteAutosaveFile(path, text, &error, &memory), qPrintable(error));
            // The file must equal AutosaveFileBytes of the current text, byte for byte.
            QVERIFY2(bytesOf(path) == AutosaveFileBytes(text), qPrintable(QString::number(step)));
        }
    }

    // Also for a writer that keeps its two files open between writes: a name
    // that leads elsewhere is never written through the file kept open.
    void plantedSpareIsNotWrittenThrough_data()
    {
        QTest::addColumn<bool>("symbolic");
        QTest::addColumn<bool>("remembering");
        QTest::addRow("a symbolic link") << true << false;
        QTest::addRow("a hard link") << false << false;
        QTest::addRow("a symbolic link, files kept open") << true << true;
        QTest::addRow("a hard link, files kept open") << false << true;
    }
    void plantedSpareIsNotWrittenThrough()
    {
        QFETCH(bool, symbolic);
        QFETCH(bool, remembering);
        AutosaveMemory kept;
        // Without a memory, the writer keeps no files open between writes.
        AutosaveMemory* memory = remembering ? &kept : nullptr;
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/vltrsave.dat");
        const QString victim = dir.path() + QStringLiteral("/victim.txt");
        {
            QFile f(victim);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("another file's content");
        }
        // After three writes both the file and the spare exist, and in the remembering rows both
        // are held open.
        for (const char* text : {"before", "before.", "before.."})  // both files written, and open when kept
            QVERIFY(WriteAutosaveFile(path, QString::fromLatin1(text), nullptr, memory));
        const QByteArray spare = QFile::encodeName(AutosaveSparePath(path));
        // The spare name is removed and replaced by a link to the victim, either symbolic or hard.
        QCOMPARE(::unlink(spare.constData()), 0);
        if (symbolic)
            QVERIFY(QFile::link(victim, AutosaveSparePath(path)));
        else
            QCOMPARE(::link(QFile::encodeName(victim).constData(), spare.constData()), 0);
        QVERIFY(WriteAutosaveFile(path, QStringLiteral("the user's text"), nullptr, memory));
        QCOMPARE(bytesOf(victim), QByteArray("another file's content"));
        QCOMPARE(ReadTextFile(path), QStringLiteral("the user's text"));
        QVERIFY(!QFileInfo(path).isSymLink());
        // A second write checks the name that the swap has just brought into play. The victim must
        // still be unchanged afterwards.
        QVERIFY(WriteAutosaveFile(path, QStringLiteral("the user's text, longer"), nullptr, memory));
        QCOMPARE(bytesOf(victim), QByteArray("another file's content"));
        QCOMPARE(ReadTextFile(path), QStringLiteral("the user's text, longer"));
    }

    void readOnlyProgramFolderUsesTheUserDataFolder()
    {
        GuiFixture fx;
        const QString program = fx.path(QStringLiteral("program"));
        // When mounting works, the program folder becomes a tmpfs that is remounted read-only.
        ScratchMount mount(program, "size=64k");
        for (const char* sub : {"data", "temp", "help"})
            QVERIFY(QDir(program).mkpath(QString::fromLatin1(sub)));
        if (mount.ok()) {
            QVERIFY(mount.makeReadOnly());
        } else if (::geteuid() != 0) {
            for (const char* sub : {"data", "temp"})
                QVERIFY(QFile::setPermissions(program + u'/' + QLatin1String(sub),
                                              QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        } else {
            QSKIP("running as root without the right to mount: no folder is read-only here");
        }
        // The program folder is pointed at after the fixture has set its own home. XDG_DATA_HOME
        // decides where the user data folder goes.
        qputenv("VELOTRA_HOME", program.toUtf8());
        const QString user = fx.path(QStringLiteral("xdg-data"));
        qputenv("XDG_DATA_HOME", user.toUtf8());

        // The program folder stays where it is, but data and temp move to velotra/data and
        // velotra/temp under the user folder, each created with mode 0700.
        QCOMPARE(ProgramFolder(), program);
        QCOMPARE(DataPath(QStringLiteral("vltrsave.dat")), user + QStringLiteral("/velotra/data/vltrsave.dat"));
        QCOMPARE(TempPath(QStringLiteral("a.tmp")), user + QStringLiteral("/velotra/temp/a.tmp"));
        QCOMPARE(modeOf(user + QStringLiteral("/velotra/data")), 0700u);
        QCOMPARE(modeOf(user + QStringLiteral("/velotra/temp")), 0700u);

        {
            // The application lives in its own scope, so it is gone before the folder modes are
            // restored below.
            Application app;
            QTest::keyClicks(app.editor(), QStringLiteral("kept"));
            settle(app);
            const QString autosave = user + QStringLiteral("/velotra/data/vltrsave.dat");
            QCOMPARE(ReadTextFile(autosave), QStringLiteral("kept"));
            QCOMPARE(modeOf(autosave), 0600u);
            QCOMPARE(lostMessages(fx.prompter), 0);

            app.recentFiles().add(QStringLiteral("/docs/a.txt"));
            // The recent-files list is written beside the autosave, also with owner-only mode
            // 0600.
            QCOMPARE(modeOf(user + QStringLiteral("/velotra/data/rcntfils.ini")), 0600u);
            // the text reached the user's folder; the read-only one is unchanged
            QCOMPARE(namesIn(program + QStringLiteral("/data")), QStringList());
        }
        // Write permission is restored so the temporary home can be removed.
        if (!mount.ok())
            for (const char* sub : {"data", "temp"})
                QFile::setPermissions(program + u'/' + QLatin1String(sub),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // XDG_DATA_HOME is unset so the next test starts without it.
        qunsetenv("XDG_DATA_HOME");
    }

    void writableProgramFolderKeepsItsDataFolder()
    {
        AppFixture w;
        // The program folder is writable, so the data path stays under the fixture's home.
        QCOMPARE(DataPath(QStringLiteral("vltrsave.dat")), w.fx.path(QStringLiteral("data/vltrsave.dat")));
        QTest::keyClicks(w.app.editor(), QStringLiteral("abc"));
        // w.autosave() flushes first, so the file exists when its mode is read.
        QCOMPARE(modeOf(w.autosave()), 0600u);
        w.app.recentFiles().add(QStringLiteral("/docs/a.txt"));
        QCOMPARE(modeOf(w.fx.path(QStringLiteral("data/rcntfils.ini"))), 0600u);
    }

    void failureIsToldOncePerStreak()
    {
        AppFixture w;
        const QString autosave = w.fx.path(QStringLiteral("data/vltrsave.dat"));
        // the autosave's place taken by a folder: every rename fails
        QVERIFY(QDir().mkpath(autosave));
        // Two separate failing writes must give only one warning between them.
        QTest::keyClicks(w.app.editor(), QStringLiteral("abc"));
        settle(w.app);
        QTest::keyClicks(w.app.editor(), QStringLiteral("def"));
        settle(w.app);
        QCOMPARE(lostMessages(w.fx.prompter), 1);
        const PromptRequest& told = w.fx.prompter.lastMessage();
        // The warning names the autosave path and the system's text for EISDIR.
        QVERIFY2(told.text.contains(autosave), qPrintable(told.text));
        QVERIFY2(told.text.contains(QString::fromStdString(std::generic_category().message(EISDIR))),
                 qPrintable(told.text));
        QCOMPARE(told.icon, QMessageBox::Warning);

        // a write that succeeds ends the streak ...
        QVERIFY(QDir().rmdir(autosave));
        QTest::keyClicks(w.app.editor(), QStringLiteral("g"));
        settle(w.app);
        // The file holds the whole editor text "abcdefg", including the text typed during the
        // failed writes.
        QCOMPARE(ReadTextFile(autosave), QStringLiteral("abcdefg"));
        QCOMPARE(lostMessages(w.fx.prompter), 1);

        // ... so a new failure is told again, once
        QVERIFY(QFile::remove(autosave));
        QVERIFY(QDir().mkpath(autosave));
        QTest::keyClicks(w.app.editor(), QStringLiteral("hij"));
        settle(w.app);
        QCOMPARE(lostMessages(w.fx.prompter), 2);
    }
};

QTEST_MAIN(TestAutosave)
#include "tst_autosave.moc"
