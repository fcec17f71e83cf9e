// `cmake --install` into a temporary prefix: the programs, the desktop entry,
// the icons and the program's own folder land under the prefix, and the
// installed editor runs from a prefix it cannot write, keeping its files in the
// user's folders.
#include "E2eHarness.h"
#include "support/ScratchMount.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

// Runs a program to its end with stdout and stderr merged into one returned text. If it cannot
// start, the error text is returned and exitCode is -1; a crash, or the kill after the timeout,
// also gives -1.
QString runToEnd(const QString& program, const QStringList& arguments, int* exitCode,
                 const QByteArray& input = QByteArray(), const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForStarted(10000)) {
        *exitCode = -1;
        return p.errorString();
    }
    // Closing the write channel right after the input ends the program's stdin, so a program that
    // reads its input to the end does not sit until the 120 s timeout.
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000))
        p.kill();
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAll());
}

// Takes write permission away below folder; what root still could write, the
// read-only mount prevents instead.
void removeWritePermission(const QString& folder)
{
    // System entries are listed too, so that special files and broken links also lose their write
    // bits; the folder itself is put first in the list.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDirIterator::Subdirectories);
    QStringList paths{folder};
    while (it.hasNext())
        paths << it.next();
    for (const QString& path : paths) {
        QFile::Permissions p = QFile::permissions(path);
        // Only the write bits are cleared; read and search bits stay, so the installed programs
        // can still run and read their files.
        QFile::setPermissions(path, p & ~(QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther | QFile::WriteUser));
    }
}

} // namespace

// QtTest runs initTestCase first, so the install happens once and every later slot checks that one
// prefix.
class TestInstall : public QObject {
    Q_OBJECT

    QTemporaryDir m_scratch;
    QString m_prefix;
    // When its ok() is false, the prefix is protected only by file modes (see
    // removeWritePermission and the root skip below).
    std::unique_ptr<ScratchMount> m_mount;

private slots:
    void initTestCase()
    {
        QVERIFY(m_scratch.isValid());
        m_prefix = m_scratch.path() + QStringLiteral("/prefix");
        m_mount = std::make_unique<ScratchMount>(m_prefix, "size=512m");
        int code = 0;
        const QString out = runToEnd(QStringLiteral(VELOTRA_CMAKE_COMMAND),
                                     {QStringLiteral("--install"), qEnvironmentVariable("VELOTRA_BINARY_DIR"),
                                      QStringLiteral("--prefix"), m_prefix},
                                     &code);
        // With merged channels, cmake's own messages are shown when the install fails.
        QVERIFY2(code == 0, qPrintable(out));
        // From here on the prefix is read-only, as a system folder is for a user.
        if (m_mount->ok())
            QVERIFY(m_mount->makeReadOnly());
        else
            removeWritePermission(m_prefix);
    }

    void installedFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("executable");
        QTest::addRow("editor") << "bin/velotra" << true;
        QTest::addRow("converter") << "bin/velotra-convert" << true;
        QTest::addRow("desktop entry") << "share/applications/velotra.desktop" << false;
        QTest::addRow("scalable icon") << "share/icons/hicolor/scalable/apps/velotra.svg" << false;
        // Eight rows, one per raster size; for 48 the row is "48px icon" with path
        // share/icons/hicolor/48x48/apps/velotra.png.
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%dpx icon", size) << QStringLiteral("share/icons/hicolor/%1x%1/apps/velotra.png").arg(size) << false;
        // A directory: it has the search bit, but the isFile check below keeps its executable
        // value false.
        QTest::addRow("program folder") << "share/velotra/data" << false;
        QTest::addRow("user manual") << "share/velotra/help/velotra.pdf" << false;
        QTest::addRow("word list") << "share/velotra/data/vltrspl.dat" << false;
    }
    void installedFiles()
    {
        QFETCH(QString, path);
        QFETCH(bool, executable);
        const QFileInfo info(m_prefix + u'/' + path);
        QVERIFY2(info.exists(), qPrintable(path));
        QCOMPARE(info.isExecutable() && info.isFile(), executable);
        if (path.endsWith(QLatin1String(".png"))) {
            // Worked example: "share/icons/hicolor/48x48/apps/velotra.png" gives section 3
            // "48x48", and the part before 'x' gives 48.
            const int size = path.section(u'/', 3, 3).section(u'x', 0, 0).toInt();
            // An image that cannot be loaded is null with an empty size, so the comparison fails.
            QImage image(info.filePath());
            QCOMPARE(image.size(), QSize(size, size));
        }
    }

    // What a desktop reads: the program to run with one file, the types it
    // opens, the icon's name.
    void desktopEntry()
    {
        QFile file(m_prefix + QStringLiteral("/share/applications/velotra.desktop"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QMap<QString, QString> entry;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        QCOMPARE(lines.value(0), QStringLiteral("[Desktop Entry]"));
        // Each line is split at its first '=', so a value may itself contain '='; lines without
        // '=' are skipped, and a later duplicate key replaces an earlier one.
        for (const QString& line : lines)
            if (line.contains(u'='))
                entry.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
        QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("velotra %f"));
        QCOMPARE(entry.value(QStringLiteral("Icon")), QStringLiteral("velotra"));
        QCOMPARE(entry.value(QStringLiteral("MimeType")), QStringLiteral("text/plain;"));
        // The validator runs only when it is installed; any output, warnings included, counts as a
        // failure.
        if (!QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty()) {
            int code = 0;
            const QString out = runToEnd(QStringLiteral("desktop-file-validate"),
                                         {m_prefix + QStringLiteral("/share/applications/velotra.desktop")}, &code);
            QVERIFY2(code == 0 && out.trimmed().isEmpty(), qPrintable(out));
        }
    }

    void installedProgramsAnswer()
    {
        int code = 0;
        QString out = runToEnd(m_prefix + QStringLiteral("/bin/velotra"), {QStringLiteral("--version")}, &code);
        QCOMPARE(code, 0);
        // The whole text must match, so with merged channels any stderr output would also fail
        // this check.
        QCOMPARE(out, QStringLiteral("velotra 1.0\n"));
        out = runToEnd(m_prefix + QStringLiteral("/bin/velotra-convert"), {QStringLiteral("to-velotra")}, &code,
                       QStringLiteral("\u0645\u0631\u062D\u0628\u0627\n").toUtf8());
        QCOMPARE(code, 0);
        QCOMPARE(out, QStringLiteral("mr7ba\n"));
        // the installed word list is found from bin/
        out = runToEnd(m_prefix + QStringLiteral("/bin/velotra-convert"), {QStringLiteral("spell")}, &code,
                       QByteArray("the qwzxv house\n"));
        QCOMPARE(code, 0);
        QCOMPARE(out, QStringLiteral("qwzxv\n"));
    }

    // The installed editor starts from the read-only prefix and keeps the
    // unsaved text in the user's data folder.
    void installedEditorKeepsItsFilesInTheUserFolders()
    {
        // A missing tool fails the test instead of skipping it, so the check cannot silently
        // vanish.
        if (E2eHarness::xdotool({QStringLiteral("version")}).isEmpty())
            QFAIL("xdotool is missing: tools/install-deps.sh installs it");
        // Without the read-only mount, root can still write to the prefix, and the last check of
        // this slot would prove nothing.
        if (!m_mount->ok() && ::geteuid() == 0)
            QSKIP("root writes through file modes, and no read-only mount is allowed here");
        QTemporaryDir user;
        QVERIFY(QDir(user.path()).mkpath(QStringLiteral("run")));
        // Owner-only rights, because the XDG base directory rules require a runtime folder that
        // only its owner can enter.
        QFile::setPermissions(user.path() + QStringLiteral("/run"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removing the harness's home override makes the editor fall back to the XDG folders set
        // below.
        env.remove(QStringLiteral("VELOTRA_HOME"));
        env.insert(QStringLiteral("HOME"), user.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), user.path() + QStringLiteral("/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), user.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), user.path() + QStringLiteral("/run"));
        QProcess* p = new QProcess;
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(m_prefix + QStringLiteral("/bin/velotra"));
        // Wrapped right after the start, so a failing check below still kills and deletes the
        // process.
        RunningProgram program{p};
        QVERIFY(p->waitForStarted(5000));
        QVERIFY(E2eHarness::waitForMainWindow());
        E2eHarness::type(QStringLiteral("installed"));
        const QString autosave = user.path() + QStringLiteral("/share/velotra/data/vltrsave.dat");
        // Polls until the autosave has content; an empty or missing file has size 0.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(autosave).size() > 0, 10000);
        QFile f(autosave);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compared in lower case, because a new text starts with a capital letter.
        QVERIFY2(f.readAll().toLower().contains("installed"), qPrintable(autosave));
        // The editor must not have written its autosave into the installed program folder.
        QVERIFY(!QFileInfo::exists(m_prefix + QStringLiteral("/share/velotra/data/vltrsave.dat")));
    }
};

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
