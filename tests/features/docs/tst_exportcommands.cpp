// Print (to a PDF file, read back with pdftotext), the e-mail draft (read back
// with Python's mail parser), Text Viewer, Properties and Delete.
#include "support/AppFixture.h"

#include "features/docs/DocumentCommands.h"
#include "features/docs/PropertiesWindow.h"
#include "ui/platform/Platform.h"

#include <QAction>
#include <QDesktopServices>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUuid>

#include <algorithm>
#include <unistd.h>

namespace {

// Fixed right-to-left text shared by the print, mail and properties tests. It is 15 letters and 3
// spaces, which is 18 characters and 33 UTF-8 bytes, as the properties rows count on.
const QString kArabic = QStringLiteral("\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645 \u0641\u064A \u0627\u0644\u0628\u064A\u062A");

// Catches what the program hands to the desktop, so no test opens a real program.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // Registers this object as the handler for the four schemes, so QDesktopServices::openUrl
    // calls the slot named "open" instead of starting a desktop program. The slot is named by
    // string, so renaming it breaks the capture without a compile error.
    OpenedUrls()
    {
        for (const char* scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // Removes the handlers so that later tests, or a fixture built after this one, do not deliver
    // URLs to a destroyed object.
    ~OpenedUrls() override
    {
        for (const char* scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // Every URL handed to the desktop, in the order received; tests compare it whole to check that
    // exactly one thing was opened.
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// Test fixture: the application from AppFixture, plus URL capture that lives as long as the
// fixture.
struct Window : AppFixture {
    OpenedUrls opened;
    // Pretends one printer is installed, so the print path does not depend on the machine; the
    // destructor puts back the default with an empty function.
    Window() { SetInstalledPrinterCount([] { return 1; }); }
    ~Window() { SetInstalledPrinterCount({}); }
    // True only when no prompt came that the script did not expect, and every answer queued on the
    // prompter was used.
    bool scriptedAsPlanned() const { return !fx.prompter.unexpected && fx.prompter.pending() == 0; }
    void run(CommandId id)
    {
        // Recomputes the commands' enabled state from the document as it is now, before the action
        // fires.
        app.controller().refreshCommandState();
        app.commands().action(id)->trigger();
    }
    // Opens a file as Open does; the document is then that file, saved.
    void open(const QString& path)
    {
        // The answer is queued before the command runs, because the prompter answers the file
        // dialog from its queue.
        fx.prompter.answerFile(path);
        run(cmd::open);
    }
};

// The text of a PDF in reading order, "" when pdftotext fails.
QString pdfText(const QString& path)
{
    // pdftotext with "-" writes the text to standard output. A run that times out after 30 s or
    // exits non-zero gives an empty string, so comparisons fail instead of the test hanging.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each non-empty line of a text, trimmed, with the shaped forms of Arabic
// letters read as the letters and the direction marks of the extraction dropped.
QStringList lines(const QString& text)
{
    // U+202A to U+202E are the Unicode embedding and override marks that pdftotext puts around
    // right-to-left runs.
    static const QRegularExpression marks(QStringLiteral("[\u202A-\u202E]"));
    QStringList out;
    // Splits on runs of CR, LF and form feed; pdftotext ends each page with a form feed, so page
    // breaks and blank lines leave no entries.
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n\f]+")))) {
        // NFKC maps presentation forms back to base letters, for example U+FEE3 to U+0645, so
        // shaped output compares equal to the typed text.
        const QString plain = line.normalized(QString::NormalizationForm_KC).remove(marks).trimmed();
        if (!plain.isEmpty())
            out << plain;
    }
    return out;
}

// The words of a PDF's first page with their left and right edges, in points.
struct PdfWord {
    QString text;
    double xMin;
    double xMax;
};
// Runs pdftotext -bbox on page 1 only and reads its HTML-like output. The page width is written
// through pageWidth only when the process finishes in time.
QList<PdfWord> pdfWords(const QString& path, double* pageWidth)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                          QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    *pageWidth = QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\"")).match(html).captured(1).toDouble();
    QList<PdfWord> words;
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words << PdfWord{m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()};
    }
    return words;
}

// Runs the Python helper whose path the build supplies and returns its JSON output. The callers
// read defects, charset, transfer, format, headers, headerBlock and body. On timeout or a non-zero
// exit it logs stderr and returns an empty object, which the caller checks.
QJsonObject parseEml(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral(VELOTRA_PARSE_EML), path});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        qWarning() << "parse_eml failed:" << p.readAllStandardError();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// The copies of a file that the trash holds (the home one, or the one at the
// top of the temporary folder's file system), by the file's name.
QStringList trashedCopies(const QString& name)
{
    // Returns the trash folder roots, not file paths; the caller appends "/files/" and the name.
    // The two roots are the home trash and the per-user .Trash-uid at the top of the temporary
    // folder's mount.
    QStringList found;
    const QStringList trashes{QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash"),
                              QStorageInfo(QDir::tempPath()).rootPath() + QStringLiteral("/.Trash-%1").arg(getuid())};
    for (const QString& trash : trashes)
        if (QFile::exists(trash + QStringLiteral("/files/") + name))
            found << trash;
    return found;
}

} // namespace

class TestExportCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Fails the run at once when an external reader is missing, instead of letting every
        // comparison fail with empty text.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
                 "pdftotext (poppler-utils) is needed: tools/install-deps.sh installs it");
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty(), "python3 is needed");
    }

    void printToPdf_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");  // the printed lines, footer included, in order
        // Lines printed after the document's text on every print; each row's expectation ends with
        // them.
        const QStringList footer{QStringLiteral("_____________________________"), QStringLiteral("Velotra Version 2.0"),
                                 QStringLiteral("Kestrum"), QStringLiteral("www.kestrum.com")};
        QTest::addRow("one English line") << "Dear Sam, see you at 10." << (QStringList{"Dear Sam, see you at 10."} + footer);
        QTest::addRow("English then Arabic") << "Shopping list\r\n" + kArabic + "\r\nmilk"
                                             << (QStringList{"Shopping list", kArabic, "milk"} + footer);
        // lines() drops empty lines, so this row checks that the text and footer come out in
        // order, not whether a blank line was printed.
        QTest::addRow("text ending in a line break") << "last line\r\n" << (QStringList{"last line"} + footer);
    }
    void printToPdf()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        Window w;
        w.app.editor()->SetText(text);
        const QString pdf = w.fx.path(QStringLiteral("out.pdf"));
        // Queues the print dialog's answer so that the job writes a PDF file at this path.
        w.fx.prompter.answerPrintToPdf(pdf);
        w.run(cmd::print);
        QVERIFY(w.scriptedAsPlanned());
        // Exactly one prompt, the print dialog: no message box came before or after it.
        QCOMPARE(w.fx.prompter.asked.size(), 1);
        QCOMPARE(w.fx.prompter.asked.at(0).kind, QStringLiteral("print"));
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(lines(pdfText(pdf)), expected);
    }

    // Arabic prints shaped (the joining forms of the letters) and from the right
    // edge, English from the left one.
    void arabicPrintsShapedFromTheRight()
    {
        Window w;
        w.app.editor()->SetText(QStringLiteral("Hello\r\n") + kArabic);
        const QString pdf = w.fx.path(QStringLiteral("rtl.pdf"));
        w.fx.prompter.answerPrintToPdf(pdf);
        w.run(cmd::print);
        const QString raw = pdfText(pdf);
        // Checked on the raw text, before NFKC, so it proves the glyphs in the PDF are the initial
        // joining form, not isolated letters.
        QVERIFY2(raw.contains(QChar(0xFEE3)), qPrintable(raw));  // MEEM, initial form
        double pageWidth = 0;
        const QList<PdfWord> words = pdfWords(pdf, &pageWidth);
        QVERIFY(pageWidth > 0);
        // -1 marks "not found". arabicLeft starts at the page width so that the first std::min
        // lowers it.
        double englishLeft = -1, arabicRight = -1, arabicLeft = pageWidth;
        for (const PdfWord& word : words) {
            if (word.text == QLatin1String("Hello"))
                englishLeft = word.xMin;
            // Any word that contains MEEM after normalizing counts as part of the Arabic line.
            if (word.text.normalized(QString::NormalizationForm_KC).contains(QChar(0x0645))) {
                arabicRight = std::max(arabicRight, word.xMax);
                arabicLeft = std::min(arabicLeft, word.xMin);
            }
        }
        // Worked numbers for a 595 pt page: "Hello" must start before 148.75, the Arabic must
        // reach past 446.25, and it must start after 297.5, so it lies wholly in the right half.
        QVERIFY2(englishLeft >= 0 && englishLeft < pageWidth / 4, qPrintable(QString::number(englishLeft)));
        QVERIFY2(arabicRight > pageWidth * 3 / 4, qPrintable(QString::number(arabicRight)));
        QVERIFY2(arabicLeft > pageWidth / 2, qPrintable(QString::number(arabicLeft)));
    }

    // A text longer than a page goes on over pages, every line printed once.
    void printLongTextOnSeveralPages()
    {
        Window w;
        QStringList numbered;
        // 150 numbered lines is more than one page holds, which the page count check below
        // confirms.
        for (int i = 1; i <= 150; ++i)
            numbered << QStringLiteral("line %1").arg(i);
        w.app.editor()->SetText(numbered.join(QStringLiteral("\r\n")));
        const QString pdf = w.fx.path(QStringLiteral("long.pdf"));
        w.fx.prompter.answerPrintToPdf(pdf);
        w.run(cmd::print);
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY(info.waitForFinished(30000));
        // pdfinfo prints "Pages: N". A missing match gives an empty string, toInt gives 0, and the
        // check fails.
        const QString pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput())).captured(1);
        QVERIFY2(pages.toInt() >= 2, qPrintable(pages));
        const QStringList printed = lines(pdfText(pdf));
        // The first 150 printed lines must be the text in order, with no line lost or repeated at
        // a page break.
        QCOMPARE(printed.mid(0, 150), numbered);
        // 150 text lines plus the 4 footer lines: the footer is printed once, not on every page.
        QCOMPARE(printed.size(), 154);
    }

    void printWithoutPrinterSaysSo()
    {
        Window w;
        // Overrides the one printer the fixture set up; the fixture's destructor still puts back
        // the default.
        SetInstalledPrinterCount([] { return 0; });
        w.app.editor()->SetText(QStringLiteral("hello"));
        w.run(cmd::print);
        // The single prompt is the error message, so no print dialog was opened.
        QCOMPARE(w.fx.prompter.asked.size(), 1);  // no print dialog
        const PromptRequest& m = w.fx.prompter.lastMessage();
        QCOMPARE(m.text, QStringLiteral("Printer not found!"));
        QCOMPARE(m.title, QStringLiteral("Print"));
        QCOMPARE(m.icon, QMessageBox::Critical);
        QCOMPARE(m.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    void cancelledPrintDialogPrintsNothing()
    {
        Window w;
        w.app.editor()->SetText(QStringLiteral("hello"));
        // Cancelling the print dialog must end the command with no message and no file.
        w.fx.prompter.answerCancel();
        w.run(cmd::print);
        QVERIFY(w.scriptedAsPlanned());
        QCOMPARE(w.fx.prompter.asked.size(), 1);
        QVERIFY(w.fx.prompter.messages().isEmpty());
        // No PDF may appear anywhere in the fixture's home folder.
        QVERIFY(QDir(w.fx.home.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    }

    void failedJobIsReported()
    {
        Window w;
        w.app.editor()->SetText(QStringLiteral("hello"));
        // The folder does not exist, so the PDF cannot be created and the job fails.
        w.fx.prompter.answerPrintToPdf(w.fx.path(QStringLiteral("no such folder/out.pdf")));
        w.run(cmd::print);
        const PromptRequest& m = w.fx.prompter.lastMessage();
        // The message is a fixed text and a number, then CR; the system's error text follows.
        QVERIFY2(m.text.startsWith(QStringLiteral("Can't print the document!  482\r")), qPrintable(m.text));
        QVERIFY2(m.text.contains(QStringLiteral("No such file or directory")), qPrintable(m.text));
        QCOMPARE(m.title, QStringLiteral("Print"));
        QCOMPARE(m.icon, QMessageBox::Critical);
    }

    // charset, transfer and format are what the mail parser reports for the draft's Content-Type
    // and Content-Transfer-Encoding.
    void emailDraft_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("fileBytes");  // empty: typed in a new document
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QString>("transfer");
        QTest::addColumn<QString>("format");
        // Plain ASCII gives 7bit. Arabic in the next row needs 8bit.
        QTest::addRow("English") << "Hello Sam,\r\nsee you." << QByteArray() << "utf-8" << "7bit" << "flowed";
        QTest::addRow("Arabic in a new document") << kArabic + "\r\n" + kArabic << QByteArray() << "utf-8" << "8bit"
                                                  << "flowed";
        // A file opened in Windows-1256 keeps that charset in the mail instead of being converted
        // to UTF-8.
        QTest::addRow("Arabic of a Windows-1256 file")
            << QStringLiteral("\u0633\u0644\u0627\u0645 Sam") << QByteArray("\xD3\xE1\xC7\xE3 Sam") << "windows-1256"
            << "8bit" << "flowed";
        // In format=flowed a trailing space marks a soft break, and lines starting with "From " or
        // ">" would need space-stuffing. For both rows the expected format is therefore fixed.
        QTest::addRow("line ending in a space") << "first \r\nsecond" << QByteArray() << "utf-8" << "7bit" << "fixed";
        QTest::addRow("line starting with From") << "From here\r\n> quoted" << QByteArray() << "utf-8" << "7bit"
                                                 << "fixed";
        // 1200 two-byte letters make a 2400-byte line, past the 998-octet mail line limit, so
        // quoted-printable is expected.
        QTest::addRow("Arabic line longer than a mail line") << QString(1200, QChar(0x0628)) + " end" << QByteArray()
                                                             << "utf-8" << "quoted-printable" << "flowed";
        // 999 ASCII characters are still one octet over the line limit. In quoted-printable each
        // "=" must itself be encoded.
        QTest::addRow("equals signs in a long line") << QString(999, u'=') << QByteArray() << "utf-8"
                                                     << "quoted-printable" << "flowed";
    }
    void emailDraft()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, fileBytes);
        QFETCH(QString, charset);
        QFETCH(QString, transfer);
        QFETCH(QString, format);
        Window w;
        // A file is opened instead of typed so that the document carries the encoding detected
        // from its bytes.
        if (!fileBytes.isEmpty())
            w.open(w.fx.writeBytes(QStringLiteral("letter.txt"), fileBytes));
        else
            w.app.editor()->SetText(text);
        // Checks that the starting text is right first, for example that the Windows-1256 bytes
        // decoded to the text column.
        QCOMPARE(w.app.editor()->Text(), text);
        w.run(cmd::sendByEmail);
        QVERIFY(w.scriptedAsPlanned());
        QVERIFY(w.fx.prompter.messages().isEmpty());

        const QString draft = w.fx.path(QStringLiteral("temp/mail.eml"));
        // The draft is handed to the desktop once, as a local file URL, through the capture
        // handler.
        QCOMPARE(w.opened.urls, QList<QUrl>{QUrl::fromLocalFile(draft)});
        // The draft must be unreadable by group and others; only owner bits may be set.
        QCOMPARE(QFileInfo(draft).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        const QJsonObject eml = parseEml(draft);
        QVERIFY(!eml.isEmpty());
        QCOMPARE(eml.value("defects").toArray(), QJsonArray());
        QCOMPARE(eml.value("charset").toString(), charset);
        QCOMPARE(eml.value("transfer").toString(), transfer);
        QCOMPARE(eml.value("format").toString(), format);
        QStringList names;
        for (const QJsonValue& h : eml.value("headers").toArray())
            names << h.toArray().at(0).toString();
        // Header names and their order are compared exactly, as the parser lists them.
        QCOMPARE(names, (QStringList{"From", "To", "Subject", "MIME-Version", "Content-Type", "Content-Transfer-Encoding",
                                     "X-Priority", "X-MSMail-Priority", "X-Unsent", "X-MimeOLE"}));
        const QStringList head = eml.value("headerBlock").toString().split(QStringLiteral("\r\n"));
        // The raw header block split on CRLF gives 13 pieces. From has an empty value, and Subject
        // keeps its space before an empty value.
        QCOMPARE(head.size(), 13);
        QCOMPARE(head.at(0), QStringLiteral("From:"));
        QCOMPARE(head.at(2), QStringLiteral("Subject: "));
        QCOMPARE(head.at(11), QStringLiteral("X-Unsent: 1"));
        // The parser reads the body after the first empty line: a second one would start the body.
        QString body = eml.value("body").toString();
        // Both sides are brought to LF so the comparison does not depend on line-ending style. The
        // expected text gains one final newline because the body ends with one.
        body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QString expected = text + QStringLiteral("\n");
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(body, expected);
    }

    void emailOfNothingOrTooMuch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Text of only spaces sends nothing and shows no message.
        QTest::addRow("only spaces") << "    " << "";
        // 32001 characters is one past 32000, so the command refuses with a warning.
        QTest::addRow("32001 characters") << QString(32001, u'a') << "Sorry, Text is too large.";
    }
    void emailOfNothingOrTooMuch()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        Window w;
        w.app.editor()->SetText(text);
        // Confirms that the editor kept every character, so the size check in the command is what
        // gets tested.
        QCOMPARE(w.app.editor()->Text().size(), text.size());
        // Clears the editor's own warning so that messages() holds only what the command showed.
        w.fx.prompter.asked.clear();  // the editor's own warning at 32000 characters
        w.run(cmd::sendByEmail);
        QCOMPARE(w.fx.prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(w.fx.prompter.lastMessage().title, QStringLiteral("Export"));
            QCOMPARE(w.fx.prompter.lastMessage().icon, QMessageBox::Warning);
        }
        // Whether refused or silent, no draft file is written and nothing is handed to the
        // desktop.
        QVERIFY(!QFile::exists(w.fx.path(QStringLiteral("temp/mail.eml"))));
        QVERIFY(w.opened.urls.isEmpty());
    }

    void textViewerOpensOnlyTheSavedFile()
    {
        Window w;
        const QString path = w.fx.writeBytes(QStringLiteral("notes.txt"), "saved text\r\n");
        w.open(path);
        // Opening a saved, unchanged file hands its path to the desktop as a file URL.
        w.run(cmd::textViewer);
        QCOMPARE(w.opened.urls, QList<QUrl>{QUrl::fromLocalFile(path)});

        // Types at the start, making the text "unsaved text" and leaving the document unsaved.
        w.app.editor()->SetSelStart(0);
        typeText(w.app.editor(), QStringLiteral("un"));
        QVERIFY(!w.app.document().isSaved());
        w.run(cmd::textViewer);
        // The count is still 1: the second run opened nothing and showed no message.
        QCOMPARE(w.opened.urls.size(), 1);  // the file would not show the edit: nothing opened
        QVERIFY(w.fx.prompter.messages().isEmpty());
    }

    void properties_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("lineCount");
        QTest::addColumn<QString>("characters");
        // 33 bytes for the Arabic line plus 10 for the two CR LF ends and "second" gives 43. The
        // 18 characters plus 6 give 24, so line ends are not counted as characters.
        QTest::addRow("UTF-8 Arabic, CR LF") << kArabic.toUtf8() + "\r\nsecond\r\n" << "43 bytes"
                                             << "UTF-8, CR LF line ends" << "2" << "24";
        // Bytes: 4 + LF + "ab" + LF + LF + "c" = 10. The lines are 4, one of them empty, and the
        // characters 4 + 2 + 0 + 1 = 7.
        QTest::addRow("Windows-1256, LF") << QByteArray("\xD3\xE1\xC7\xE3\nab\n\nc") << "10 bytes"
                                          << "Windows-1256 (Arabic), LF line ends" << "4" << "7";
        // A file with no line end and plain ASCII is reported as UTF-8 with CR LF.
        QTest::addRow("one byte") << QByteArray("x") << "1 byte" << "UTF-8, CR LF line ends" << "1" << "1";
        // 1999 bytes plus LF is 2000, shown as 2.0 kB, so a kilobyte here is 1000 bytes.
        QTest::addRow("2,000 bytes") << QByteArray(1999, 'a') + "\n" << "2.0 kB (2000 bytes)"
                                     << "UTF-8, LF line ends" << "1" << "1999";
    }
    void properties()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, size);
        QFETCH(QString, encoding);
        QFETCH(QString, lineCount);
        QFETCH(QString, characters);
        Window w;
        // Written into a subfolder so that Location must be the folder, not the file.
        const QString path = w.fx.writeBytes(QStringLiteral("folder/file.txt"), bytes);
        w.open(path);
        // Properties is enabled once a saved file is open.
        QVERIFY(w.app.commands().action(cmd::properties)->isEnabled());
        w.run(cmd::properties);
        // The window is found as a child of the main window, not through a return value.
        auto* window = w.app.window().findChild<PropertiesWindow*>();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Properties"));
        QCOMPARE(window->value(QStringLiteral("Name")), QStringLiteral("file.txt"));
        QCOMPARE(window->value(QStringLiteral("Location")), w.fx.path(QStringLiteral("folder")));
        QCOMPARE(window->value(QStringLiteral("Size")), size);
        QCOMPARE(window->value(QStringLiteral("Modified")),
                 QLocale().toString(QFileInfo(path).lastModified(), QLocale::LongFormat));
        QCOMPARE(window->value(QStringLiteral("Encoding")), encoding);
        QCOMPARE(window->value(QStringLiteral("Lines")), lineCount);
        QCOMPARE(window->value(QStringLiteral("Characters")), characters);
        QVERIFY(w.fx.prompter.messages().isEmpty());
    }

    // The window shows the file as it is now, not as it was when first shown.
    void propertiesFollowTheFile()
    {
        Window w;
        const QString path = w.fx.writeBytes(QStringLiteral("a.txt"), "one\r\n");
        w.open(path);
        w.run(cmd::properties);
        auto* window = w.app.window().findChild<PropertiesWindow*>();
        QVERIFY(window);
        QCOMPARE(window->value(QStringLiteral("Lines")), QStringLiteral("1"));
        window->close();
        // The file is rewritten on disk behind the editor: 5 + 5 + 7 = 17 bytes in 3 lines.
        w.fx.writeBytes(QStringLiteral("a.txt"), "one\r\ntwo\r\nthree\r\n");
        w.run(cmd::properties);
        // Running the command again reuses the closed window and shows it again, instead of making
        // a second one.
        QCOMPARE(w.app.window().findChildren<PropertiesWindow*>().size(), 1);
        QVERIFY(window->isVisible());
        QCOMPARE(window->value(QStringLiteral("Lines")), QStringLiteral("3"));
        QCOMPARE(window->value(QStringLiteral("Size")), QStringLiteral("17 bytes"));
        QFile::remove(path);
        w.run(cmd::properties);
        // With the file gone, Size carries the notice and Lines is left empty.
        QCOMPARE(window->value(QStringLiteral("Size")), QStringLiteral("The file is no longer there."));
        QCOMPARE(window->value(QStringLiteral("Lines")), QString());
    }

    void deleteAnsweredNoKeepsEverything()
    {
        Window w;
        const QString path = w.fx.writeBytes(QStringLiteral("keep.txt"), "keep me\r\n");
        w.open(path);
        // Typing makes the document unsaved, so an autosave file exists and must survive the "No"
        // answer.
        typeText(w.app.editor(), QStringLiteral("!"));
        const QString text = w.app.editor()->Text();
        w.fx.prompter.answer(QMessageBox::No);
        w.run(cmd::deleteFile);
        QVERIFY(w.scriptedAsPlanned());
        const PromptRequest& m = w.fx.prompter.lastMessage();
        QCOMPARE(m.text, QStringLiteral("Current file will be deleted.\r\nDo you want to close and delete it?"));
        QCOMPARE(m.title, QStringLiteral("Delete"));
        QCOMPARE(m.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(m.defaultButton, QMessageBox::No);
        QCOMPARE(m.icon, QMessageBox::Critical);
        // After "No", the file on disk, the typed text, the path, the unsaved state and the
        // autosave are all kept.
        QCOMPARE(w.fx.readBytes(QStringLiteral("keep.txt")), QByteArray("keep me\r\n"));
        QCOMPARE(w.app.editor()->Text(), text);
        QCOMPARE(w.app.document().path(), path);
        QVERIFY(!w.app.document().isSaved());
        QVERIFY(QFile::exists(w.autosave()));
    }

    void deleteAnsweredYesClosesAndTrashes()
    {
        Window w;
        // A name of its own, so that the copy in the trash is this one.
        const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".txt");
        const QString path = w.fx.writeBytes(name, "delete me\r\n");
        w.open(path);
        typeText(w.app.editor(), QStringLiteral("!"));  // unsaved: the autosave file holds it
        QVERIFY(QFile::exists(w.autosave()));
        w.fx.prompter.answer(QMessageBox::Yes);
        w.run(cmd::deleteFile);
        QVERIFY(w.scriptedAsPlanned());
        // The one message is the delete confirmation; nothing else was shown.
        QCOMPARE(w.fx.prompter.messages().size(), 1);
        QVERIFY(!QFile::exists(path));
        // After deletion the editor is an empty, untitled, saved document with no autosave. Delete
        // and Properties are disabled, since there is no file.
        QCOMPARE(w.app.editor()->Text(), QString());
        QVERIFY(w.app.document().isUntitled());
        QVERIFY(w.app.document().isSaved());
        QVERIFY(!QFile::exists(w.autosave()));
        QVERIFY(!w.app.commands().action(cmd::deleteFile)->isEnabled());
        QVERIFY(!w.app.commands().action(cmd::properties)->isEnabled());
        // In the trash, not destroyed; taken out again so that tests leave no litter.
        const QStringList trashes = trashedCopies(name);
        // The file went to exactly one of the two trashes.
        QCOMPARE(trashes.size(), 1);
        QFile copy(trashes.at(0) + QStringLiteral("/files/") + name);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), QByteArray("delete me\r\n"));
        // Removes both the trashed file and its .trashinfo entry, so that the trash is left as it
        // was.
        copy.remove();
        QFile::remove(trashes.at(0) + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
    }
};

// Creates the application object and runs every private slot of the class as a test; the rows of
// each _data slot feed the test of the same name.
QTEST_MAIN(TestExportCommands)
#include "tst_exportcommands.moc"
