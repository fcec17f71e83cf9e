// Runs the built velotra-convert program.
#include "core/convert/ConvertStream.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Result of one child run: exit code and everything the child wrote to standard output and
// standard error.
struct Run {
    // Stays -1 when the child did not exit normally, so a crash can never match an expected 0, 1
    // or 2.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// The binary's location comes from the environment, so the build must set VELOTRA_BINARY_DIR
// before the tests run.
QString programPath()
{
    return qEnvironmentVariable("VELOTRA_BINARY_DIR") + QStringLiteral("/velotra-convert");
}

// Starts the program, writes all of input to its standard input and then closes it, so the child
// sees end of input, and collects both output streams after it exits.
Run run(const QStringList& arguments, const QByteArray& input = QByteArray())
{
    QProcess p;
    p.start(programPath(), arguments);
    // qFatal aborts the whole test executable, not just the current test function.
    if (!p.waitForStarted())
        qFatal("cannot start %s", qPrintable(programPath()));
    p.write(input);
    p.closeWriteChannel();
    // Waits up to 120000 ms, that is two minutes, which leaves room for the megabyte-line rows in
    // lineModesEndOnHugeLines.
    if (!p.waitForFinished(120000))
        qFatal("velotra-convert did not finish");
    Run r;
    // exitCode() has no meaning after a crash, so the exit status is checked first.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

QByteArray utf8(const QString& s)
{
    return s.toUtf8();
}

} // namespace

// Every slot runs the real binary as a child process and checks its exit code, its standard output
// byte for byte and its standard error messages.
class TestVelotraConvert : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void modes_data();
    void modes();
    void lineEndsKept_data();
    void lineEndsKept();
    void filesAndStandardInput();
    void help();
    void badCommandLine_data();
    void badCommandLine();
    void unreadableFile();
    void invalidUtf8();
    void streamsInLittleMemory_data();
    void streamsInLittleMemory();
    void lineModes_data();
    void lineModes();
    void lineModesEndOnHugeLines_data();
    void lineModesEndOnHugeLines();
    void lineModesReportUnreadableFiles();
    void pipeGivesEachLineAsItArrives_data();
    void pipeGivesEachLineAsItArrives();

private:
    // Scratch directory shared by all the tests, so file names such as missing.txt refer to the
    // same place in each test.
    QTemporaryDir m_dir;
    QString writeFile(const QString& name, const QByteArray& bytes);
};

// Writes bytes to name inside m_dir and returns the full path; the QFile is closed when it goes
// out of scope, so the data is on disk before the path is handed to the child.
QString TestVelotraConvert::writeFile(const QString& name, const QByteArray& bytes)
{
    QFile f(m_dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(f.fileName()));
    f.write(bytes);
    return f.fileName();
}

// Runs before every other test, so a missing binary or a failed temporary directory stops the
// suite with one clear message.
void TestVelotraConvert::initTestCase()
{
    QVERIFY2(QFileInfo(programPath()).isExecutable(), qPrintable(programPath()));
    QVERIFY(m_dir.isValid());
}

// One row for each mode, with the mode name given as the only argument and the text on standard
// input.
void TestVelotraConvert::modes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::addRow("to-velotra") << "to-velotra" << QStringLiteral(u"\u0634\u0645\u0633 \u062E\u064A\u0631")
                                << QStringLiteral(u"SHms 7'yr");
    QTest::addRow("to-arabic") << "to-arabic" << QStringLiteral(u"sma2 ETH")
                               << QStringLiteral(u"\u0633\u0645\u0627\u0621 E\u062B");
    QTest::addRow("to-qalam") << "to-qalam" << QStringLiteral(u"\u0645\u0631\u062D\u0628\u0627")
                              << QStringLiteral(u"mrHba");
    QTest::addRow("fix-arabic") << "fix-arabic" << QStringLiteral(u"hgsbl")
                                << QStringLiteral(u"\u0627\u0644\u0633\u0644\u0627\u0645");
    QTest::addRow("fix-english") << "fix-english"
                                 << QStringLiteral(u"\u0627\u062B\u0645\u0645\u062E \u0635\u062E\u0642\u0645\u064A")
                                 << QStringLiteral(u"hello world");
    QTest::addRow("to-sms") << "to-sms" << QStringLiteral(u"I am going to the office...")
                            << QStringLiteral(u"i'm gong 2 z ofice.");
    // The three number modes end their result with the line end of their input line, while the
    // text modes above add no line end of their own.
    QTest::addRow("calc") << "calc" << QStringLiteral(u"2+3*4\n") << QStringLiteral(u"14\n");
    QTest::addRow("words") << "words" << QStringLiteral(u"1234\n") << QStringLiteral(u"One Thousand Two Hundred Thirty Four\n");
    QTest::addRow("roman") << "roman" << QStringLiteral(u"1987\n") << QStringLiteral(u"MCMLXXXVII\n");
}

// Success means exit code 0, an empty standard error and exactly the expected text on standard
// output.
void TestVelotraConvert::modes()
{
    QFETCH(QString, mode);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    const Run r = run({mode}, utf8(input));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(QString::fromUtf8(r.out), expected);
}

// Checks that to-velotra copies every kind of line end through, including a lone CR and a missing
// final line end, and that an empty input gives an empty output.
void TestVelotraConvert::lineEndsKept_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::addRow("CR LF") << utf8(u"\u0643\u062A\u0627\u0628\r\n\u0630\u0647\u0628\r\n"_qs) << QByteArray("ktab\r\nZhb\r\n");
    QTest::addRow("LF") << utf8(u"\u0643\u062A\u0627\u0628\n\n\u0630\u0647\u0628\n"_qs) << QByteArray("ktab\n\nZhb\n");
    QTest::addRow("CR") << utf8(u"\u0643\u062A\u0627\u0628\r\u0630\u0647\u0628"_qs) << QByteArray("ktab\rZhb");
    QTest::addRow("no final line end") << utf8(u"\u0630\u0647\u0628"_qs) << QByteArray("Zhb");
    QTest::addRow("byte-order mark") << utf8(u"\uFEFF\u0630\u0647\u0628"_qs) << utf8(u"\uFEFFZhb"_qs);
    QTest::addRow("empty") << QByteArray() << QByteArray();
}

void TestVelotraConvert::lineEndsKept()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    const Run r = run({QStringLiteral("to-velotra")}, input);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, expected);
}

// With several files, their outputs are joined in argument order with nothing added between them:
// "ktab\n" from a and "SHms" from b give "ktab\nSHms".
void TestVelotraConvert::filesAndStandardInput()
{
    const QString a = writeFile(QStringLiteral("a.txt"), utf8(u"\u0643\u062A\u0627\u0628\n"_qs));
    const QString b = writeFile(QStringLiteral("b.txt"), utf8(u"\u0634\u0645\u0633"_qs));
    Run r = run({QStringLiteral("to-velotra"), a, b});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QByteArray("ktab\nSHms"));
    // - is standard input, in its place among the files
    r = run({QStringLiteral("to-velotra"), a, QStringLiteral("-"), b}, utf8(u"\u0630\u0647\u0628 "_qs));
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QByteArray("ktab\nZhb SHms"));
    // after --, a name that starts with a dash is a file
    const QString dashed = writeFile(QStringLiteral("-x.txt"), utf8(u"\u0630"_qs));
    // The child inherits this working directory, so the relative name -x.txt is found in m_dir;
    // the change is not undone and lasts for the remaining tests.
    QDir::setCurrent(m_dir.path());
    r = run({QStringLiteral("to-velotra"), QStringLiteral("--"), QStringLiteral("-x.txt")});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.out, QByteArray("Z"));
    // Checks that the file with the dash-led name is still present after the run.
    QVERIFY(QFile::exists(dashed));
}

// -h and --help both print the usage to standard output and exit 0.
void TestVelotraConvert::help()
{
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const Run r = run({option});
        QCOMPARE(r.exitCode, 0);
        QVERIFY(r.out.startsWith("Usage: velotra-convert MODE [FILE...]"));
        // Each name listed by ConversionModes() must appear in the help text, so adding a mode
        // without documenting it fails here.
        for (const ConversionModeInfo& info : ConversionModes())
            QVERIFY2(r.out.contains(info.name), info.name);
        QCOMPARE(r.err, QByteArray());
        // to-sms does not keep every line end: its clean-up merges CR CR
        QVERIFY(r.out.contains("except that to-sms merges two CRs in a row into one"));
    }
    // help wins wherever it stands
    QCOMPARE(run({QStringLiteral("to-sms"), QStringLiteral("--help")}).exitCode, 0);
}

// Each row gives arguments and the first line expected on standard error; mode names are matched
// with their case, and an unknown option is reported whether it comes before or after the mode.
void TestVelotraConvert::badCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::addRow("nothing") << QStringList() << "velotra-convert: no mode given";
    QTest::addRow("unknown mode") << QStringList{"to-klingon"} << "velotra-convert: unknown mode 'to-klingon'";
    QTest::addRow("mode in capitals") << QStringList{"TO-SMS"} << "velotra-convert: unknown mode 'TO-SMS'";
    QTest::addRow("unknown option") << QStringList{"--fast", "to-sms"} << "velotra-convert: unknown option '--fast'";
    QTest::addRow("unknown short option") << QStringList{"to-sms", "-x"} << "velotra-convert: unknown option '-x'";
}

// Bad command lines exit 2, distinct from the 1 used for input errors, and write nothing to
// standard output although input is waiting on standard input.
void TestVelotraConvert::badCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run r = run(arguments, QByteArray("ktab"));
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QByteArray());
    // The message must be the first line of standard error, and the usage text must follow
    // somewhere after it.
    QVERIFY2(r.err.startsWith(message.toUtf8() + '\n'), r.err.constData());
    QVERIFY(r.err.contains("Usage: velotra-convert MODE [FILE...]"));
}

// An unreadable file makes the exit code 1 but does not stop the run: a missing file, a directory
// and a file without read permission are each tried.
void TestVelotraConvert::unreadableFile()
{
    const QString good = writeFile(QStringLiteral("good.txt"), QByteArray("ktab"));
    const QString missing = m_dir.filePath(QStringLiteral("missing.txt"));
    Run r = run({QStringLiteral("to-arabic"), missing, good});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, "velotra-convert: cannot read " + missing.toUtf8() + ": No such file or directory\n");
    // the other files are still converted
    QCOMPARE(r.out, utf8(u"\u0643\u062A\u0627\u0628"_qs));

    // For a directory only the prefix up to the colon is compared; the reason after it is left
    // unchecked.
    r = run({QStringLiteral("to-arabic"), m_dir.path()});
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.startsWith("velotra-convert: cannot read " + m_dir.path().toUtf8() + ": "), r.err.constData());

    const QString locked = writeFile(QStringLiteral("locked.txt"), QByteArray("ktab"));
    // Leaves only the owner's write permission, so an ordinary user can no longer open the file
    // for reading.
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    // If this process can still read the file, the child could as well, so the test is skipped
    // instead of failing.
    if (QFile(locked).open(QIODevice::ReadOnly))
        QSKIP("running with rights that read any file");
    r = run({QStringLiteral("to-arabic"), locked});
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, "velotra-convert: cannot read " + locked.toUtf8() + ": Permission denied\n");
}

void TestVelotraConvert::invalidUtf8()
{
    // The four Arabic letters take two bytes each in UTF-8, and with the newline that makes 9
    // bytes, so the bad sequence starts at byte offset 9, the number in the message.
    const QByteArray bad = utf8(u"\u0643\u062A\u0627\u0628\n"_qs) + "\xC0\xAF rest";
    const QString file = writeFile(QStringLiteral("bad.txt"), bad);
    for (const QString& mode : {QStringLiteral("to-velotra"), QStringLiteral("to-qalam")}) {
        Run r = run({mode, file});
        QCOMPARE(r.exitCode, 1);
        // The message names the file, or "standard input" when the text comes through a pipe.
        QCOMPARE(r.err, "velotra-convert: " + file.toUtf8() + ": invalid UTF-8 at byte 9\n");
        // the text before the bad byte is converted
        QCOMPARE(r.out, QByteArray("ktab\n"));

        r = run({mode}, bad);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err, QByteArray("velotra-convert: standard input: invalid UTF-8 at byte 9\n"));
    }
    // cut off inside a character at the end
    const Run r = run({QStringLiteral("to-arabic")}, QByteArray("ab\xD8"));
    QCOMPARE(r.exitCode, 1);
    QCOMPARE(r.err, QByteArray("velotra-convert: standard input: invalid UTF-8 at byte 2\n"));
}

// Each row repeats one line until the input reaches about the given number of megabytes.
void TestVelotraConvert::streamsInLittleMemory_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("megabytes");
    QTest::addRow("to-velotra") << "to-velotra" << QStringLiteral(u"\u0643\u062A\u0627\u0628 \u0634\u0645\u0633 \u062B\u0644\u0627\u062B\u0629") << 300;
    QTest::addRow("to-arabic") << "to-arabic" << QStringLiteral(u"ktab SHms THlaTHET sma2 E2E") << 150;
}

// More input than the address space it may use: the program must stream.
void TestVelotraConvert::streamsInLittleMemory()
{
    QFETCH(QString, mode);
    QFETCH(QString, line);
    QFETCH(int, megabytes);
    const QByteArray lineBytes = utf8(line);
    // For the to-arabic row the line is 27 bytes, 28 with its newline, so 150000000 / 28 gives
    // 5357142 lines.
    const qint64 lines = qint64(megabytes) * 1000 * 1000 / (lineBytes.size() + 1);
    // The program's output size is predicted in this process by converting one line with
    // ConvertText and adding one byte for its newline, times the number of lines.
    const qint64 expected = lines * (utf8(ConvertText(*ConversionModeFromName(mode), line)).size() + 1);
    QProcess sh;
    // ulimit -v counts in kilobytes, so every process of the pipeline gets about 160 MB of address
    // space, less than either row's input; sh receives the program path as $0, the line as $1 and
    // the mode as $2.
    sh.start(QStringLiteral("/bin/sh"),
             {QStringLiteral("-c"),
              QStringLiteral("ulimit -v 160000 && yes \"$1\" | head -n %1 | \"$0\" \"$2\" | wc -c").arg(lines),
              programPath(), line, mode});
    // Waits up to ten minutes, because hundreds of megabytes pass through the pipeline.
    QVERIFY(sh.waitForFinished(600000));
    // The pipeline's exit status is the one of wc, so a failure of the program shows only as text
    // on standard error or as a wrong byte count.
    QCOMPARE(sh.exitCode(), 0);
    QCOMPARE(sh.readAllStandardError(), QByteArray());
    QCOMPARE(sh.readAllStandardOutput().trimmed().toLongLong(), expected);
}

void TestVelotraConvert::lineModes_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::addRow("calc LF lines") << "calc" << QByteArray("2+3*4\n2^3^2\n-2^2\n") << QByteArray("14\n512\n-4\n");
    QTest::addRow("calc CR LF kept") << "calc" << QByteArray("sin(30)\r\n10/4>frac\r\n") << QByteArray("0.5\r\n5/2\r\n");
    QTest::addRow("calc no final line end") << "calc" << QByteArray("1+1\n(2+3") << QByteArray("2\n5");
    // A line that cannot be worked out gives either "Syntax error" or an empty line; in either
    // case its line end is kept, the next lines are still worked out and the exit code stays 0.
    QTest::addRow("calc errors") << "calc" << QByteArray("2+3)\n1/0\nabc\n\n7\n")
                                 << QByteArray("Syntax error\n\n\n\n7\n");
    QTest::addRow("calc mended faults") << "calc" << QByteArray("1e-3+1\n+2+3\n2*+3\n0*-1\n-3>frac\n")
                                        << QByteArray("1.001\n5\n6\n0\n-3\n");
    QTest::addRow("words") << "words" << QByteArray("40\r\n-3.05\r\n0\r\n1.2.3\r\nabc\r\n12,000")
                           << QByteArray("Forty\r\nNegative Three and Five Hundredths\r\n\r\nMulti Decimaled\r\n\r\n"
                                         "Twelve Thousand");
    // Results are given for 4 up to 5000 here; 0, negative numbers, text and 32768000 give an
    // empty line, and the leading zero of 05 is ignored.
    QTest::addRow("roman") << "roman" << QByteArray("4\n3999\n5000\n0\n-5\nabc\n32768000\n05")
                           << QByteArray("IV\nMMMCMXCIX\nMMMMM\n\n\n\n\nV");
    QTest::addRow("empty input") << "calc" << QByteArray() << QByteArray();
}

// Each line is read on its own and gives one line, its line end kept.
void TestVelotraConvert::lineModes()
{
    QFETCH(QString, mode);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    const Run r = run({mode}, input);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    QCOMPARE(r.out, expected);
}

void TestVelotraConvert::lineModesEndOnHugeLines_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    // 1 << 20 is 1048576 digits, one megabyte.
    const QByteArray digits(1 << 20, '7');
    QTest::addRow("calc 10,000 nested groups")
        << "calc" << QByteArray(10000, '(') + "1" + QByteArray(10000, ')') + "\n2+2\n" << QByteArray("\n4\n");
    QTest::addRow("calc 10,000 unclosed groups") << "calc" << QByteArray(10000, '(') + "1\n2+2" << QByteArray("\n4");
    QTest::addRow("calc 10,000 extra )") << "calc" << "1" + QByteArray(10000, ')') + "\n2+2"
                                          << QByteArray("Syntax error\n4");
    // Repeating "1+" 1 << 19 (524288) times gives 1048576 bytes before the final 1.
    QTest::addRow("calc 1 MB of additions") << "calc" << QByteArray("1+").repeated(1 << 19) + "1\n2+2\n"
                                             << QByteArray("\n4\n");
    QTest::addRow("calc 1 MB number") << "calc" << digits + "\n2+2" << QByteArray("\n4");
    // words copies the megabyte number back unchanged, while calc and roman give an empty line for
    // it.
    QTest::addRow("words 1 MB number comes back") << "words" << digits + "\n5" << digits + "\nFive";
    QTest::addRow("roman 1 MB number refused") << "roman" << digits + "\n5" << QByteArray("\nV");
}

// Lines far beyond the editor's size end with a result or an error, and the
// next line is still converted.
void TestVelotraConvert::lineModesEndOnHugeLines()
{
    QFETCH(QString, mode);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QElapsedTimer timer;
    timer.start();
    const Run r = run({mode}, input);
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    // Comparing sizes first, then using QVERIFY for the content, keeps QCOMPARE from printing
    // megabyte-long values when a row fails.
    QCOMPARE(r.out.size(), expected.size());
    QVERIFY(r.out == expected);
    // Each row must finish within 60 seconds, measured around the whole child run.
    QVERIFY2(timer.elapsed() < 60000, qPrintable(QString::number(timer.elapsed())));
}

// The three number modes report a missing file just like the text modes and still exit 1.
void TestVelotraConvert::lineModesReportUnreadableFiles()
{
    const QString good = writeFile(QStringLiteral("sums.txt"), QByteArray("1+1\n"));
    const QString missing = m_dir.filePath(QStringLiteral("missing.txt"));
    for (const QString& mode : {QStringLiteral("calc"), QStringLiteral("words"), QStringLiteral("roman")}) {
        const Run r = run({mode, missing, good});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err, "velotra-convert: cannot read " + missing.toUtf8() + ": No such file or directory\n");
    }
    QCOMPARE(run({QStringLiteral("calc"), good}).out, QByteArray("2\n"));
    // roman gives an empty line for "1+1", with the line end kept.
    QCOMPARE(run({QStringLiteral("roman"), good}).out, QByteArray("\n"));
    // invalid UTF-8: the lines before it are converted
    const Run r = run({QStringLiteral("calc")}, QByteArray("1+1\n\xC0\xAF"));
    QCOMPARE(r.exitCode, 1);
    // "1+1\n" is 4 bytes, so the bad sequence starts at offset 4, and the complete line before it
    // is still converted and written.
    QCOMPARE(r.err, QByteArray("velotra-convert: standard input: invalid UTF-8 at byte 4\n"));
    QCOMPARE(r.out, QByteArray("2\n"));
}

// Each row gives a first line with its line end, written while the pipe stays open, and a second
// part written just before the input is closed.
void TestVelotraConvert::pipeGivesEachLineAsItArrives_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("firstConverted");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("secondConverted");
    QTest::addRow("to-velotra") << "to-velotra" << QStringLiteral(u"\u0634\u0645\u0633\n") << QStringLiteral("SHms\n")
                                << QStringLiteral(u"\u062E\u064A\u0631") << QStringLiteral("7'yr");
    QTest::addRow("to-arabic, CR LF") << "to-arabic" << QStringLiteral("ktab\r\n")
                                      << QStringLiteral(u"\u0643\u062A\u0627\u0628\r\n") << QStringLiteral("ETH")
                                      << QStringLiteral(u"E\u062B");
    // A possible two-character sequence cut by the line end: the first line must come out without
    // waiting for the next character, and the lone quote that follows stays a quote.
    QTest::addRow("to-arabic, digraph at the line end") << "to-arabic" << QStringLiteral("7'\n")
                                                        << QStringLiteral(u"\u062E\n") << QStringLiteral("'")
                                                        << QStringLiteral("'");
    QTest::addRow("to-qalam") << "to-qalam" << QStringLiteral(u"\u0645\u0627\n") << QStringLiteral("ma\n")
                              << QStringLiteral(u"\u0627") << QStringLiteral("a");
    QTest::addRow("fix-english") << "fix-english" << QStringLiteral(u"\u0627\u062B\u0645\u0645\u062E\n")
                                 << QStringLiteral("hello\n") << QString() << QString();
    // The second part starts with a CR right after the first line's CR LF, so the to-sms rule that
    // merges two CRs in a row must not reach across the line already written.
    QTest::addRow("to-sms") << "to-sms" << QStringLiteral("Thank you\r\n") << QStringLiteral("snk U\r\n")
                            << QStringLiteral("\rsee you") << QStringLiteral("\rC U");
    QTest::addRow("calc") << "calc" << QStringLiteral("2+3*4\n") << QStringLiteral("14\n")
                          << QStringLiteral("1+1") << QStringLiteral("2");
    QTest::addRow("roman") << "roman" << QStringLiteral("1987\r\n") << QStringLiteral("MCMLXXXVII\r\n")
                           << QStringLiteral("4\n") << QStringLiteral("IV\n");
}

// With its input a pipe held open, the program writes the first line as soon
// as it has read it (tail -f chat.log | velotra-convert to-velotra).
void TestVelotraConvert::pipeGivesEachLineAsItArrives()
{
    QFETCH(QString, mode);
    QFETCH(QString, first);
    QFETCH(QString, firstConverted);
    QFETCH(QString, second);
    QFETCH(QString, secondConverted);
    QProcess p;
    // A separate QProcess is used instead of run() because run() closes standard input before
    // reading anything.
    p.start(programPath(), {mode});
    QVERIFY(p.waitForStarted());
    p.write(utf8(first));
    // waitForBytesWritten only makes sure the first line reached the child's pipe; standard input
    // stays open.
    QVERIFY(p.waitForBytesWritten(10000));
    const QByteArray expected = utf8(firstConverted);
    QByteArray got;
    QElapsedTimer timer;
    timer.start();
    // Output may arrive in several chunks, so it is read in one-second waits until at least the
    // expected number of bytes is there or 30 seconds have passed.
    while (got.size() < expected.size() && timer.elapsed() < 30000) {
        p.waitForReadyRead(1000);
        got += p.readAllStandardOutput();
    }
    QCOMPARE(got, expected);
    // A program that waited for the end of its input would still be running but would have written
    // nothing, which the comparison above catches.
    QCOMPARE(p.state(), QProcess::Running);  // the input is still open
    p.write(utf8(second));
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitCode(), 0);
    // The first line was read already, so what is left on standard output is only the conversion
    // of the second part.
    QCOMPARE(p.readAllStandardOutput(), utf8(secondConverted));
    QCOMPARE(p.readAllStandardError(), QByteArray());
}

// The GUI-less main creates a QCoreApplication, which QProcess in this file needs in order to run
// its waits.
QTEST_GUILESS_MAIN(TestVelotraConvert)
#include "tst_velotraconvert.moc"
