/*
 * Drives the text-conversion, read-aloud and speech commands through the application's command
 * registry, and checks the editor text, the spoken texts and the beep count that result. Most
 * tests build a GuiFixture and then an Application, set the editor's text and selection, and
 * trigger a command by its action or by `commands().run`. The speech tests install a RecordingSink
 * for their own lifetime. That sink records each text passed to speech and whether the wait cursor
 * was showing at that moment.
 */
#include "support/GuiFixture.h"
#include "core/convert/LayoutCorrection.h"
#include "core/convert/Velotra.h"
#include "ui/editor/EditorBox.h"
#include "ui/shell/Application.h"
#include "ui/shell/MainWindow.h"
#include "ui/editor/EditorController.h"
#include "ui/commands/CommandRegistry.h"
#include "core/document/Document.h"
#include "ui/widgets/LabelButton.h"
#include "ui/platform/Speech.h"

#include <QAction>
#include <QApplication>
#include <QtTest>

namespace {

// Records what would have been spoken, and whether the busy pointer showed.
struct RecordingSink : SpeechSink {
    // Every text handed to speak, in call order; tests compare the whole list, so an empty
    // expected list means speak must never have been called.
    QStringList spoken;
    // Starts true and is only ever ANDed with later results, so a single call made without the
    // wait cursor makes it false for good; with no call at all it stays true.
    bool busyWhileSpeaking = true;
    void speak(const QString& text) override
    {
        spoken << text;
        // The top of the application's override-cursor stack, or null when no override cursor is
        // set; the null case counts as not busy.
        const QCursor* cursor = QApplication::overrideCursor();
        busyWhileSpeaking = busyWhileSpeaking && cursor && cursor->shape() == Qt::WaitCursor;
    }
};

// Installs the sink when constructed and removes it again in the destructor, so later tests never
// reach a destroyed sink; the member is built before the constructor body runs, so a live object
// is registered.
struct SinkInstalled {
    RecordingSink sink;
    SinkInstalled() { SetSpeechSink(&sink); }
    ~SinkInstalled() { SetSpeechSink(nullptr); }
};

} // namespace

class TestConvertCommands : public QObject {
    Q_OBJECT
private slots:
    void commands_data();
    void commands();
    void shortcuts_data();
    void shortcuts();
    void correctInputButton();
    void firstLetterIsReadAsTyped_data();
    void firstLetterIsReadAsTyped();
    void readSpeaksTheSelectionInQalam_data();
    void readSpeaksTheSelectionInQalam();
    void speakTextHandsOverLowerCase_data();
    void speakTextHandsOverLowerCase();
    void synthesiserMakesSound();
};

// With selStart and selLength both 0 the command converts the whole text; otherwise it converts
// only that span. For example, "negmnu selection" starts at 5 with length 4, so only "SHms"
// changes and "ktab " stays as it is.
void TestConvertCommands::commands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("expected");
    // The CR LF between the two words must come through the conversion unchanged.
    QTest::addRow("negmnu whole text") << "negmnu" << QStringLiteral(u"ktab\r\nSHms") << 0 << 0
                                       << QStringLiteral(u"\u0643\u062A\u0627\u0628\r\n\u0634\u0645\u0633");
    QTest::addRow("negmnu selection") << "negmnu" << QStringLiteral(u"ktab SHms") << 5 << 4
                                      << QStringLiteral(u"ktab \u0634\u0645\u0633");
    QTest::addRow("mnuspoken whole text") << "mnuspoken" << QStringLiteral(u"\u0635\u0628\u0627\u062D")
                                          << 0 << 0 << QStringLiteral(u"SbaH");
    // Selecting 0..3 converts only the first of two identical Arabic words, which shows that the
    // span limits the conversion.
    QTest::addRow("mnuspoken selection") << "mnuspoken" << QStringLiteral(u"\u0630\u0647\u0628 \u0630\u0647\u0628")
                                         << 0 << 3 << QStringLiteral(u"dhhb \u0630\u0647\u0628");
    QTest::addRow("mnsmstxt whole text") << "mnsmstxt" << QStringLiteral(u"Hello\r\nSee you tomorrow") << 0 << 0
                                         << QStringLiteral(u"hi\r\nC U 2moz");
    // Starting at 6 with length 5 selects the second "Hello" only, so the first "Hello" stays as
    // typed.
    QTest::addRow("mnsmstxt selection") << "mnsmstxt" << QStringLiteral(u"Hello Hello") << 6 << 5
                                        << QStringLiteral(u"Hello hi");
    QTest::addRow("mnuenar whole text") << "mnuenar" << QStringLiteral(u"hgsbl") << 0 << 0
                                        << QStringLiteral(u"\u0627\u0644\u0633\u0644\u0627\u0645");
    // The five selected Arabic letters are converted and the trailing " x" is kept.
    QTest::addRow("mnuaren selection") << "mnuaren" << QStringLiteral(u"\u0627\u062B\u0645\u0645\u062E x") << 0 << 5
                                       << QStringLiteral(u"hello x");
}

void TestConvertCommands::commands()
{
    QFETCH(QString, command);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, expected);
    // The fixture is declared before the Application, so it is destroyed after it, because locals
    // are destroyed in reverse order.
    GuiFixture fixture;
    Application app;
    app.editor()->SetText(text);
    app.editor()->SetSelStart(selStart);
    app.editor()->SetSelLength(selLength);
    // The text is compared as soon as trigger returns, so the command has to finish its work
    // inside that call.
    app.commands().action(command)->trigger();
    QCOMPARE(app.editor()->Text(), expected);
    // None of these rows may make the prompter beep.
    QCOMPARE(fixture.prompter.beeps, 0);
}

void TestConvertCommands::shortcuts_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addRow("negmnu") << "negmnu" << QKeySequence(Qt::SHIFT | Qt::Key_F8);
    QTest::addRow("mnuspoken") << "mnuspoken" << QKeySequence(Qt::CTRL | Qt::Key_F8);
    QTest::addRow("mnsmstxt") << "mnsmstxt" << QKeySequence(Qt::Key_F2);
    QTest::addRow("mnuread") << "mnuread" << QKeySequence(Qt::Key_F4);
    // An empty QKeySequence checks that these two commands have no shortcut at all.
    QTest::addRow("mnuenar") << "mnuenar" << QKeySequence();
    QTest::addRow("mnuaren") << "mnuaren" << QKeySequence();
}

void TestConvertCommands::shortcuts()
{
    QFETCH(QString, command);
    QFETCH(QKeySequence, keys);
    GuiFixture fixture;
    Application app;
    QCOMPARE(app.commands().action(command)->shortcut(), keys);
}

// The program upper-cases the first letter of a new text; the conversions that
// tell s from S read it as the user typed it while nothing has touched it.
void TestConvertCommands::firstLetterIsReadAsTyped_data()
{
    QTest::addColumn<QString>("keys");       // typed one by one; '<' is Backspace
    QTest::addColumn<int>("selectLength");   // 0: the whole text
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("read");       // what the conversion must have read
    // The editor shows "Mr7ba", but the conversion must still read the lower-case "m" that the
    // user typed.
    QTest::addRow("mr7ba then Velotra to Arabic") << "mr7ba" << 0 << cmd::velotraToArabic.toString() << "mr7ba";
    QTest::addRow("h then Correct to Arabic") << "h" << 0 << cmd::correctToArabic.toString() << "h";
    // Only the first three characters are selected, and the selection starts at the capitalised
    // letter.
    QTest::addRow("a selection from the start") << "mr7ba" << 3 << cmd::velotraToArabic.toString() << "mr7";
    // The keys are m, Backspace, M: the user typed the capital, so the conversion reads it as a
    // capital.
    QTest::addRow("a capital typed by the user stays") << "m<Mr7ba" << 0 << cmd::velotraToArabic.toString()
                                                       << "Mr7ba";
    // This conversion reads the capital that the editor shows and not the typed "s".
    QTest::addRow("Arabic to Velotra is not concerned") << "sala" << 0 << cmd::arabicToVelotra.toString() << "Sala";
}

void TestConvertCommands::firstLetterIsReadAsTyped()
{
    QFETCH(QString, keys);
    QFETCH(int, selectLength);
    QFETCH(QString, command);
    QFETCH(QString, read);
    GuiFixture fixture;
    Application app;
    // Turns on the upper-casing of a new text's first letter that this test is about.
    app.controller().setCapitalizeFirst(true);
    // Each key is sent as its own click, so the capitalisation and the Backspace act as they would
    // during real typing.
    for (const QChar key : keys) {
        if (key == u'<')
            QTest::keyClick(app.editor(), Qt::Key_Backspace);
        else
            QTest::keyClicks(app.editor(), QString(key));
    }
    // Makes sure the capital really appeared first; without it, reading the typed letter would
    // prove nothing.
    QCOMPARE(app.editor()->Text().at(0), read.at(0).toUpper());  // the editor shows the capital
    if (selectLength > 0) {
        app.editor()->SetSelStart(0);
        app.editor()->SetSelLength(selectLength);
    }
    app.commands().run(command);
    // Picks the same conversion function the command uses, so the expected text is computed and
    // not hard-coded.
    const auto conversion = command == cmd::velotraToArabic.toString() ? VelotraToArabic
                          : command == cmd::correctToArabic.toString() ? CorrectToArabic
                                                                       : ArabicToVelotra;
    // The text the conversion did not read. For "mr7ba" with read "mr7", lastIndexOf gives -1,
    // mid(0) is "mr7ba" and mid(3) is "ba". For "m<Mr7ba", lastIndexOf gives 1, mid(2) is "Mr7ba"
    // and mid(5) is "".
    const QString rest = keys.mid(keys.lastIndexOf(u'<') + 1).mid(read.size());
    QCOMPARE(app.editor()->Text(), conversion(read) + rest);
}

void TestConvertCommands::correctInputButton()
{
    GuiFixture fixture;
    Application app;
    app.editor()->SetText(QStringLiteral(u"hgsbl"));
    // The button must give the same output as the "mnuenar whole text" row for the same input.
    app.window().button(QStringLiteral("Label7"))->click();
    QCOMPARE(app.editor()->Text(), QStringLiteral(u"\u0627\u0644\u0633\u0644\u0627\u0645"));
    QCOMPARE(fixture.prompter.beeps, 0);

    // a disabled command beeps instead
    app.editor()->SetText(QStringLiteral(u"hgsbl"));
    // With its action disabled, the button click must leave the text alone and beep exactly once.
    app.commands().action(cmd::correctToArabic)->setEnabled(false);
    app.window().button(QStringLiteral("Label7"))->click();
    QCOMPARE(app.editor()->Text(), QStringLiteral(u"hgsbl"));
    QCOMPARE(fixture.prompter.beeps, 1);
}

void TestConvertCommands::readSpeaksTheSelectionInQalam_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QStringList>("spoken");
    // A selection of 4 takes only the first word, and it is spoken in lower case.
    QTest::addRow("Arabic word") << QStringLiteral(u"\u0635\u0628\u0627\u062D \u0630\u0647\u0628") << 4
                                 << QStringList{u"sbah"_qs};
    QTest::addRow("nothing selected") << QStringLiteral(u"\u0635\u0628\u0627\u062D") << 0 << QStringList();
    // 100 characters is the longest text still spoken; at 101 nothing is spoken.
    QTest::addRow("100 characters") << QString(100, u'\u0628') << 100 << QStringList{QString(100, u'b')};
    QTest::addRow("101 characters") << QString(101, u'\u0628') << 101 << QStringList();
    // the length that counts is the Qalam form's: 51 dhal give 102 characters
    QTest::addRow("50 letters, 100 in Qalam") << QString(50, u'\u0630') << 50 << QStringList{u"dh"_qs.repeated(50)};
    // Each dhal becomes two characters, so 51 letters exceed the limit even though 51 is far below
    // 100.
    QTest::addRow("51 letters, 102 in Qalam") << QString(51, u'\u0630') << 51 << QStringList();
}

void TestConvertCommands::readSpeaksTheSelectionInQalam()
{
    QFETCH(QString, text);
    QFETCH(int, selLength);
    QFETCH(QStringList, spoken);
    GuiFixture fixture;
    SinkInstalled speech;
    // The sink is installed before the Application exists and is removed only after it is
    // destroyed.
    Application app;
    app.editor()->SetText(text);
    app.editor()->SetSelStart(0);
    app.editor()->SetSelLength(selLength);
    app.controller().refreshCommandState();  // as the key or click that selects does
    app.commands().action(cmd::readAloud)->trigger();
    QCOMPARE(speech.sink.spoken, spoken);
    // This is trivially true for the rows that speak nothing, since the flag starts true.
    QVERIFY(speech.sink.busyWhileSpeaking);
    // The override cursor must be popped once speaking ends.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // reading aloud leaves the text and the selection alone
    QCOMPARE(app.editor()->Text(), text);
    QCOMPARE(app.editor()->SelLength(), selLength);
}

void TestConvertCommands::speakTextHandsOverLowerCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("spoken");
    // The text is only lower-cased: the space and the apostrophe are kept.
    QTest::addRow("mixed case") << QStringLiteral(u"SbaH 'Hmd") << QStringList{u"sbah 'hmd"_qs};
    QTest::addRow("100 characters") << QString(100, u'X') << QStringList{QString(100, u'x')};
    QTest::addRow("101 characters") << QString(101, u'x') << QStringList();
    // An empty text never reaches the sink.
    QTest::addRow("empty") << QString() << QStringList();
}

void TestConvertCommands::speakTextHandsOverLowerCase()
{
    QFETCH(QString, text);
    QFETCH(QStringList, spoken);
    // No fixture or Application is needed here, because SpeakText is called directly.
    SinkInstalled speech;
    SpeakText(text);
    QCOMPARE(speech.sink.spoken, spoken);
}

// The synthesiser and its English voice are there and make sound of a text
// (taken as samples, so that nothing is played).
void TestConvertCommands::synthesiserMakesSound()
{
    // Samples are requested instead of playback, so the test produces no sound.
    QVERIFY(SynthesizedSampleCount(QStringLiteral("ktab")) > 1000);
}

QTEST_MAIN(TestConvertCommands)
#include "tst_convertcommands.moc"
