// velotra-convert spell and suggest, run as a program.
#include "core/spell/WordDictionary.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Result of one program run. exitCode is -1 when the process did not exit normally.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// If VELOTRA_BINARY_DIR is unset, qEnvironmentVariable returns an empty string and the path
// becomes /velotra-convert.
QString programPath() { return qEnvironmentVariable("VELOTRA_BINARY_DIR") + QStringLiteral("/velotra-convert"); }

// home: the program folder whose data/vltrspl.dat is read ("" for the build's own).
Run run(const QStringList& arguments, const QByteArray& input, const QString& home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Any inherited VELOTRA_HOME is removed first, so an empty home really means the build's own
    // word list.
    env.remove(QStringLiteral("VELOTRA_HOME"));
    if (!home.isEmpty())
        env.insert(QStringLiteral("VELOTRA_HOME"), home);
    p.setProcessEnvironment(env);
    p.start(programPath(), arguments);
    if (!p.waitForStarted())
        qFatal("cannot start %s", qPrintable(programPath()));
    // Closing the write channel after the input gives the program end of file, so it can finish. A
    // run longer than 120 seconds aborts the whole test binary through qFatal.
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000))
        qFatal("velotra-convert did not finish");
    Run r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace

class TestSpellModes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void modes_data();
    void modes();
    void withTheBuiltWordList_data();
    void withTheBuiltWordList();
    void filesInOrder();
    void errors_data();
    void errors();
    void listedInHelp();

private:
    QTemporaryDir m_home;  // a program folder with a small word list
};

// Builds the small word list: nine words, each encoded by EncodeDictionaryLine and ended with
// CRLF. The modes and errors rows depend on exactly these words.
void TestSpellModes::initTestCase()
{
    QVERIFY(m_home.isValid());
    QDir(m_home.path()).mkpath(QStringLiteral("data"));
    QFile f(m_home.filePath(QStringLiteral("data/vltrspl.dat")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    for (const char* w : {"and", "cat", "dog", "end", "hello", "ten", "the", "tree", "world"})
        f.write(EncodeDictionaryLine(QString::fromLatin1(w)) + "\r\n");
}

// For each input line, spell prints the unknown words in order, each only once, in the casing
// first seen: Teh, not teh or TEH. It keeps that line's ending, or none. suggest prints the list
// words near each input word, separated by spaces, and an empty line when none is near.
void TestSpellModes::modes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::addRow("spell: words in order, each once") << "spell" << QByteArray("Teh cat teh dgo, TEH!\n")
                                                      << QByteArray("Teh dgo\n");
    QTest::addRow("spell: a correct line gives an empty line") << "spell" << QByteArray("Hello, world!\r\nteh\r\n")
                                                               << QByteArray("\r\nteh\r\n");
    QTest::addRow("spell: no final line end") << "spell" << QByteArray("cat\nwrold") << QByteArray("\nwrold");
    QTest::addRow("spell: UTF-8 text") << "spell" << QStringLiteral(u"caf\u00E9 the\n").toUtf8()
                                       << QStringLiteral(u"caf\u00E9\n").toUtf8();
    QTest::addRow("suggest: one line per word") << "suggest" << QByteArray("teh\ndgo\n") << QByteArray("ten the\ndog\n");
    QTest::addRow("suggest: spaces around the word") << "suggest" << QByteArray("  teh \n") << QByteArray("ten the\n");
    QTest::addRow("suggest: nothing near") << "suggest" << QByteArray("qqqqqq\n") << QByteArray("\n");
    QTest::addRow("suggest: empty line") << "suggest" << QByteArray("\n") << QByteArray("\n");
    // Empty input must produce no output at all, not even a line end.
    QTest::addRow("empty input") << "spell" << QByteArray() << QByteArray();
}

void TestSpellModes::modes()
{
    QFETCH(QString, mode);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    const Run r = run({mode}, input, m_home.path());
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, expected);
}

// The word list the build lays beside the program.
void TestSpellModes::withTheBuiltWordList_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    // The built list accepts dog's, so only jumpd and teh are reported.
    QTest::addRow("spell") << "spell" << QByteArray("The quick brown fox jumpd over teh lazy dog's back.\n")
                           << QByteArray("jumpd teh\n");
    // The expected column is unused for suggest. The test only checks that "the" is among the
    // offered words, since the full list may offer more.
    QTest::addRow("suggest teh finds the") << "suggest" << QByteArray("teh\n") << QByteArray();
}

void TestSpellModes::withTheBuiltWordList()
{
    QFETCH(QString, mode);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    // An empty home leaves VELOTRA_HOME unset, so the program reads the word list that lies beside
    // it.
    const Run r = run({mode}, input, QString());
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.exitCode, 0);
    if (mode == QLatin1String("suggest"))
        QVERIFY2(r.out.trimmed().split(' ').contains("the"), r.out.constData());
    else
        QCOMPARE(r.out, expected);
}

// "-" stands for standard input, so the output follows the argument order: a.txt, then the piped
// "wrold", then b.txt.
void TestSpellModes::filesInOrder()
{
    QTemporaryDir dir;
    QFile a(dir.filePath(QStringLiteral("a.txt")));
    QVERIFY(a.open(QIODevice::WriteOnly));
    a.write("teh\n");
    a.close();
    QFile b(dir.filePath(QStringLiteral("b.txt")));
    QVERIFY(b.open(QIODevice::WriteOnly));
    b.write("dgo cat\n");
    b.close();
    const Run r = run({QStringLiteral("spell"), a.fileName(), QStringLiteral("-"), b.fileName()}, "wrold\n",
                      m_home.path());
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QByteArray("teh\nwrold\ndgo\n"));
}

void TestSpellModes::errors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<bool>("withWordList");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("errorPart");
    // The missing word list row uses an empty temporary folder as home. The invalid UTF-8 row
    // reports zero-based offset 6 ("teh\n" and "ab" fill bytes 0 to 5). Output already written for
    // "teh" is kept, and the later "cat" line is never reached.
    QTest::addRow("missing word list") << QStringList{"spell"} << QByteArray("teh\n") << false << QByteArray()
                                       << QByteArray("cannot read the word list ");
    QTest::addRow("unreadable file") << QStringList{"spell", "/nonexistent/x.txt"} << QByteArray() << true
                                     << QByteArray() << QByteArray("cannot read /nonexistent/x.txt");
    QTest::addRow("invalid UTF-8 stops the input") << QStringList{"spell"} << QByteArray("teh\nab\xFF\ncat\n") << true
                                                   << QByteArray("teh\n")
                                                   << QByteArray("standard input: invalid UTF-8 at byte 6");
}

void TestSpellModes::errors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(bool, withWordList);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, errorPart);
    QTemporaryDir empty;
    const Run r = run(arguments, input, withWordList ? m_home.path() : empty.path());
    // Every error row must end with exit code 1, and standard error is matched on a part of its
    // text only.
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.out, out);
    QVERIFY2(r.err.contains(errorPart), r.err.constData());
}

// The help output must list both modes, each indented by two spaces.
void TestSpellModes::listedInHelp()
{
    const Run r = run({QStringLiteral("--help")}, QByteArray(), m_home.path());
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.contains("  spell "));
    QVERIFY(r.out.contains("  suggest "));
}

QTEST_GUILESS_MAIN(TestSpellModes)
#include "tst_spellmodes.moc"
