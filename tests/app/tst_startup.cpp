// Start-up of the main window (command-line file, unsaved text of the last run),
// the splash sequence, Exit and closing, and the F8 command.
#include "support/FileKinds.h"
#include "support/GuiFixture.h"

#include "ui/editor/EditorBox.h"
#include "ui/shell/Form1.h"
#include "ui/shell/Form20.h"
#include "ui/widgets/LabelButton.h"
#include "core/settings/SettingsStore.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QFile>

#include <cmath>

namespace {

// Expected editor text after loading arabicNoteBytes. The file's final CRLF is not part of the
// text, but the inner CRLF stays.
const QString kArabicNote = QStringLiteral("\u0643\u062A\u0627\u0628\r\nline two");

// Bytes of the note file as written to disk. The tests expect the loader to turn them into
// kArabicNote, so these two values must be changed together.
QByteArray arabicNoteBytes() { return QByteArray("\xDF\xCA\xC7\xC8\r\nline two\r\n"); }

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // The rows vary quoting and extension case. A path wrapped in double quotes, a bare path and a
    // mixed-case .TxT extension all open, while a .doc extension is passed over.
    void commandLineFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("quoted");
        QTest::addColumn<bool>("opens");
        QTest::addRow("quoted NOTE.TXT") << QStringLiteral("NOTE.TXT") << true << true;
        QTest::addRow("plain note.txt") << QStringLiteral("note.txt") << false << true;
        QTest::addRow("mixed case Note.TxT") << QStringLiteral("Note.TxT") << true << true;
        QTest::addRow("a .doc is ignored") << QStringLiteral("note.doc") << true << false;
    }
    void commandLineFile()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, quoted);
        QFETCH(bool, opens);
        GuiFixture fx;
        const QString path = fx.writeBytes(fileName, arabicNoteBytes());
        Form20 form;
        // Load receives the raw command-line text, so the quoted rows check that Load strips the
        // quotes before it opens the file.
        form.Load(quoted ? u'"' + path + u'"' : path);
        // When the file is not opened, the editor and CurrentFile both stay empty. FileSaved is
        // still true, because nothing was typed.
        QCOMPARE(form.Text1->Text(), opens ? kArabicNote : QString());
        QCOMPARE(form.CurrentFile, opens ? path : QString());
        QVERIFY(form.FileSaved);
        if (opens)
            QCOMPARE(form.Label11->text(), FileTitleOf(path));
        // No row shows any message, not even the one that ignores the .doc file.
        QVERIFY(fx.prompter.asked.isEmpty());
    }

    // The limit lies between 32000 and 32001 single-byte characters. At 32000 the file loads and
    // the editor then warns; at 32001 the file is refused and nothing reaches the editor.
    void commandLineSizeLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("opens");
        QTest::addRow("32000 bytes open") << 32000 << true;
        QTest::addRow("32001 bytes refused") << 32001 << false;
    }
    void commandLineSizeLimit()
    {
        QFETCH(int, size);
        QFETCH(bool, opens);
        GuiFixture fx;
        const QString path = fx.writeBytes(QStringLiteral("note.txt"), QByteArray(size, 'a'));
        Form20 form;
        form.Load(u'"' + path + u'"');
        if (opens) {
            QCOMPARE(form.Text1->Text().size(), size);
            QCOMPARE(form.CurrentFile, path);
            // a text at the size limit is opened; the editor warns about its size
            QCOMPARE(fx.prompter.messages(), QStringList{QStringLiteral("Sorry, Text is too large.")});
        } else {
            // The refusal names the file by its title without the extension ('note'), under an
            // Open caption with a warning icon.
            QCOMPARE(fx.prompter.messages(), QStringList{QStringLiteral("Sorry, 'note' is too large.")});
            QCOMPARE(fx.prompter.lastMessage().title, QStringLiteral("Open"));
            QCOMPARE(fx.prompter.lastMessage().icon, QMessageBox::Warning);
            QVERIFY(form.Text1->Text().isEmpty());
            QVERIFY(form.CurrentFile.isEmpty());
        }
        // the rest of the start-up ran as in any start
        QVERIFY(!form.item(QStringLiteral("mnuundo"))->isEnabled());
        QVERIFY(!form.item(QStringLiteral("mnuredo"))->isEnabled());
    }

    // Each row turns note.txt into something other than a readable regular file; the missing row
    // simply leaves it absent. A pipe or a folder is reported with the full file name and its
    // kind. Read errors use the title and carry the system's error text.
    void commandLineRefusesWhatIsNotAFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::addRow("named pipe") << "named pipe"
                                    << "Sorry, 'note.txt' is not a text file and cannot be opened.\r\nIt is a named pipe, not a file.";
        QTest::addRow("write-only file") << "write-only" << "Sorry, 'note' cannot be read.\r\nPermission denied";
        QTest::addRow("missing file") << "missing" << "Sorry, 'note' not Found.";
        QTest::addRow("folder") << "folder"
                                << "Sorry, 'note.txt' is not a text file and cannot be opened.\r\nIt is a folder.";
        QTest::addRow("symlink loop") << "symlink loop"
                                      << "Sorry, 'note' cannot be read.\r\nToo many levels of symbolic links";
    }
    void commandLineRefusesWhatIsNotAFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        GuiFixture fx;
        const QString path = fx.path(QStringLiteral("note.txt"));
        if (kind == QLatin1String("named pipe"))
            QVERIFY(filekinds::makeFifo(path));
        else if (kind == QLatin1String("write-only"))
            QVERIFY(filekinds::makeWriteOnly(path));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir(fx.home.path()).mkdir(QStringLiteral("note.txt")));
        else if (kind == QLatin1String("symlink loop"))
            QVERIFY(filekinds::makeSymlinkLoop(path));
        // Running as root, permission bits do not stop reading, so the write-only row would open.
        // The guard drops that override, and the test is skipped when it cannot.
        filekinds::NoPermissionOverride asUser;
        if (!asUser.active())
            QSKIP("running as root without the means to drop the permission override");
        Form20 form;
        form.Load(u'"' + path + u'"');  // returns: a pipe is never opened
        // Exactly one message is expected per row, so a refused file must not also raise the size
        // message or the not-found message.
        QCOMPARE(fx.prompter.messages(), QStringList{message});
        QCOMPARE(fx.prompter.lastMessage().title, QStringLiteral("Open"));
        QVERIFY(form.Text1->Text().isEmpty());
        QVERIFY(form.CurrentFile.isEmpty());
        QVERIFY(form.FileSaved);
        // the start-up ran to its end
        QVERIFY(!form.item(QStringLiteral("mnuundo"))->isEnabled());
    }

    // Both rows give an autosave whose bytes exceed kMaxTextLength, while the text stays under
    // 32000 characters. The first row has 16001 characters. In the second, 11-character lines are
    // added until 2909 of them reach 31999 characters, so the x padding adds nothing.
    void longAutosaveIsRestoredWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addRow("16000 Arabic letters and one outside the code page")
            << QString(16000, QChar(0x0639)) + QChar(0x20AC);
        QString lines;
        while (lines.size() < 31990)
            lines += QStringLiteral("some line\r\n");
        lines += QString(31999 - lines.size(), u'x');
        QTest::addRow("31999 ASCII characters with line breaks") << lines;
    }
    void longAutosaveIsRestoredWhole()
    {
        QFETCH(QString, text);
        GuiFixture fx;
        const QByteArray bytes = AutosaveFileBytes(text);
        // Guards the premise of both rows. If the encoded autosave were not longer than the limit,
        // the test would no longer show that restoring it is not cut short.
        QVERIFY(bytes.size() > kMaxTextLength);
        fx.writeBytes(QStringLiteral("data/vltrsave.dat"), bytes);
        Form20 form;
        // An empty argument means there is no command-line file, so only the autosave fills the
        // editor.
        form.Load(QString());
        QCOMPARE(form.Text1->Text(), text);
        QVERIFY(!form.FileSaved);
    }

    // Each U+0628 takes two bytes in UTF-8, so the file is 20000 × 2 + 2 = 40002 bytes, far past
    // the 32001 refused above. It still opens without a message, which shows the limit applies to
    // the decoded text, not to the file size.
    void commandLineTextLongerInBytesThanTheLimitOpens()
    {
        GuiFixture fx;
        const QString text(20000, QChar(0x0628));
        const QString path = fx.writeBytes(QStringLiteral("note.txt"), (text + QStringLiteral("\r\n")).toUtf8());
        Form20 form;
        form.Load(path);
        QVERIFY(fx.prompter.asked.isEmpty());
        QCOMPARE(form.Text1->Text(), text);
        QCOMPARE(form.CurrentFile, path);
    }

    // A non-blank autosave from the last run takes precedence over the command line. The file is
    // not opened, CurrentFile stays empty, the combo box shows the restored text, and the caret
    // goes to its end.
    void unsavedTextOfLastRunWinsOverCommandLine()
    {
        GuiFixture fx;
        const QString path = fx.writeBytes(QStringLiteral("note.txt"), arabicNoteBytes());
        fx.writeBytes(QStringLiteral("data/vltrsave.dat"), "left over\r\n");
        Form20 form;
        form.Load(path);
        QCOMPARE(form.Text1->Text(), QStringLiteral("left over"));
        QVERIFY(form.CurrentFile.isEmpty());
        QCOMPARE(form.cboProducts->currentText(), QStringLiteral("left over"));
        // characterCount includes the document's closing paragraph separator, so subtracting one
        // gives the position after the last character. For example, "left over" gives 10, and the
        // caret sits at 9.
        QCOMPARE(form.Text1->textCursor().position(), form.Text1->document()->characterCount() - 1);
    }

    // An autosave holding only spaces and a line break counts as empty, so the command-line file
    // loads as if no autosave existed.
    void blankAutosaveDoesNotBlockTheCommandLine()
    {
        GuiFixture fx;
        const QString path = fx.writeBytes(QStringLiteral("note.txt"), "hello\r\n");
        fx.writeBytes(QStringLiteral("data/vltrsave.dat"), "   \r\n");
        Form20 form;
        form.Load(path);
        QCOMPARE(form.Text1->Text(), QStringLiteral("hello"));
    }

    // The other tests look items up by these object names through item() and menu(), so renaming
    // an object breaks them as well as this check.
    void menuTreeIsComplete()
    {
        GuiFixture fx;
        Form20 form;
        // a sample of every level, in menu order, with captions and keys
        QCOMPARE(form.item(QStringLiteral("mnunew"))->text(), QStringLiteral("&New/Close"));
        QCOMPARE(form.item(QStringLiteral("mnunew"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
        QCOMPARE(form.item(QStringLiteral("mnu"))->shortcut(), QKeySequence(Qt::Key_F8));
        QCOMPARE(form.item(QStringLiteral("mnutime"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F5")));
        QCOMPARE(form.item(QStringLiteral("mnucopysign"))->text(), QStringLiteral("&Copyright \u00A9"));
        QCOMPARE(form.menu(QStringLiteral("mnuclet"))->title(), QStringLiteral("&Translate"));
        // The first recent-file slot starts hidden, and slot 9 is a separator rather than an
        // entry.
        QVERIFY(!form.item(QStringLiteral("mnuRecentFile(1)"))->isVisible());
        QVERIFY(form.item(QStringLiteral("mnuRecentFile(9)"))->isSeparator());
        QVERIFY(!form.item(QStringLiteral("mnuopn"))->isEnabled());
        QVERIFY(!form.item(QStringLiteral("mnuclerarrcnt"))->isEnabled());

        QStringList bar;
        for (QAction* a : form.menuBar()->actions())
            bar << a->objectName();
        QCOMPARE(bar, (QStringList{"mnsav(0)", "mnuedit", "mnuletters", "mnuInsert", "mnutools", "mnuview", "mnuhelp"}));
        // Separators are recorded as "-", so the expected lists fix where the separators sit as
        // well as the order of the named items.
        QStringList file;
        for (QAction* a : form.menu(QStringLiteral("mnsav(0)"))->actions())
            file << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        QCOMPARE(file, (QStringList{"mnunew", "-", "mnuopen", "mnurevert", "mnuopn", "-", "mnusave", "mnusaveas",
                                    "mnusavtofile", "-", "mnudcf", "mnuProperties", "-", "mnuprint", "-", "adasdsa",
                                    "-", "mnumtt", "mnuexit2"}));
        QStringList tray;
        for (QAction* a : form.menu(QStringLiteral("mnutray"))->actions())
            tray << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        QCOMPARE(tray, (QStringList{"mnusmp", "-", "mnumar", "mnusmt", "mnucm", "-", "mnux"}));
    }

    // Every listed LabelButton must expose its tooltip as its accessible name, so a screen reader
    // reads the same text that hovering shows, including the key in brackets.
    void buttonsCarryTheirTooltipsForScreenReaders()
    {
        GuiFixture fx;
        Form20 form;
        const QStringList names{"Label19", "Label18", "Label17", "Label16", "Label5", "Label4", "Label3",
                                "Label2",  "Label7",  "Label15", "Label154", "Label14", "Label12", "Label1",
                                "Label8",  "Label21", "Label22", "Label23", "Labelhelp", "clkworled",
                                "Labeltrans", "Labelontop", "Label10"};
        for (const QString& name : names) {
            LabelButton* b = form.button(name);
            QVERIFY2(b, qPrintable(name));
            QVERIFY2(!b->toolTip().isEmpty(), qPrintable(name));
            QCOMPARE(b->accessibleName(), b->toolTip());
        }
        QCOMPARE(form.button(QStringLiteral("Label154"))->toolTip(), QStringLiteral("Translate into Velotra (F8)"));
        QCOMPARE(form.button(QStringLiteral("Label10"))->toolTip(), QStringLiteral("Hide Velotra (ESC)"));
    }

    // F8 with no selection converts the whole text. With a selection, only the selected part is
    // replaced.
    void f8ConvertsSelectionOrWholeText()
    {
        GuiFixture fx;
        Form20 form;
        form.Text1->SetText(QStringLiteral("\u0643\u062A\u0627\u0628 \u0634\u0645\u0633"));
        form.item(QStringLiteral("mnu"))->trigger();
        QCOMPARE(form.Text1->Text(), QStringLiteral("ktab SHms"));

        form.Text1->SetText(QStringLiteral("\u0628\u0628 \u0634\u0645\u0633 \u0628\u0628"));
        // The first two letters and the space take positions 0 to 2, so a start of 3 with a length
        // of 3 selects exactly the middle three-letter word.
        form.Text1->SetSelStart(3);
        form.Text1->SetSelLength(3);
        QCOMPARE(form.Text1->SelText(), QStringLiteral("\u0634\u0645\u0633"));
        form.item(QStringLiteral("mnu"))->trigger();
        // The four-letter result replaces three letters, so the text grows by one and the caret
        // lands at 3 + 4 = 7.
        QCOMPARE(form.Text1->Text(), QStringLiteral("\u0628\u0628 SHms \u0628\u0628"));
        QCOMPARE(form.Text1->SelStart(), 7);  // the caret ends after the replacement
        QCOMPARE(form.Text1->SelLength(), 0);
    }

    // The tool button acts through the F8 menu item. While the item is disabled, a click only
    // beeps and leaves the text alone; once the item is enabled, the click converts.
    void f8ToolButtonBeepsWhileTheItemIsDisabled()
    {
        GuiFixture fx;
        Form20 form;
        form.Text1->SetText(QStringLiteral("\u0628"));
        form.item(QStringLiteral("mnu"))->setEnabled(false);
        form.button(QStringLiteral("Label154"))->click();
        QCOMPARE(fx.prompter.beeps, 1);
        QCOMPARE(form.Text1->Text(), QStringLiteral("\u0628"));
        form.item(QStringLiteral("mnu"))->setEnabled(true);
        form.button(QStringLiteral("Label154"))->click();
        QCOMPARE(form.Text1->Text(), QStringLiteral("b"));
    }

    // In the first round the answer to the exit question is No. Nothing is torn down, the autosave
    // file stays, and no window setting is written.
    void exitAsksBeforeLosingText()
    {
        GuiFixture fx;
        Form20 form;
        form.Text1->SetText(QStringLiteral("draft"));
        form.FileSaved = false;
        fx.writeBytes(QStringLiteral("data/vltrsave.dat"), "draft\r\n");

        fx.prompter.answer(QMessageBox::No);
        form.item(QStringLiteral("mnuexit2"))->trigger();
        QCOMPARE(fx.prompter.messages(), QStringList{QStringLiteral("Are you sure?\r\nDo you want to exit?")});
        const PromptRequest first = fx.prompter.lastMessage();
        QCOMPARE(first.title, QStringLiteral("Exit"));
        QCOMPARE(first.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(first.defaultButton, QMessageBox::No);
        QVERIFY(!form.IsEnding());
        QCOMPARE(form.Text1->Text(), QStringLiteral("draft"));
        QVERIFY(QFile::exists(fx.path(QStringLiteral("data/vltrsave.dat"))));
        // An empty AppDimensions setting here shows that the refused exit wrote no settings.
        QVERIFY(GetSetting(QStringLiteral("Options"), QStringLiteral("AppDimensions")).isEmpty());

        // Yes, then No to saving: the program ends and forgets the draft
        fx.writeBytes(QStringLiteral("temp/mail.eml"), "x");
        // Answers are queued in order: Yes to the exit question, then No to saving the draft.
        fx.prompter.answer(QMessageBox::Yes);
        fx.prompter.answer(QMessageBox::No);
        form.item(QStringLiteral("mnuexit2"))->trigger();
        // mid(1) skips the question from the first round, which stays in the prompter's log.
        QCOMPARE(fx.prompter.messages().mid(1),
                 (QStringList{QStringLiteral("Are you sure?\r\nDo you want to exit?"),
                              QStringLiteral("Do you want to save changes?")}));
        QVERIFY(form.IsEnding());
        // Declining to save deletes the autosave, so the draft is not restored at the next start.
        // The temp/mail.eml file is removed as well.
        QVERIFY(!QFile::exists(fx.path(QStringLiteral("data/vltrsave.dat"))));
        QVERIFY(!QFile::exists(fx.path(QStringLiteral("temp/mail.eml"))));
        QCOMPARE(GetSetting(QStringLiteral("Options"), QStringLiteral("AppDimensions")), QStringLiteral("Changed"));
        QVERIFY(!fx.prompter.unexpected);
    }

    // With gSettingsReset set, Exit still ends the program but writes no AppDimensions, so the
    // reset is not undone by this run's window setting.
    void exitAfterSettingsResetSavesNothing()
    {
        GuiFixture fx;
        Form20 form;
        g().gSettingsReset = true;
        form.item(QStringLiteral("mnuexit2"))->trigger();
        QVERIFY(form.IsEnding());
        QVERIFY(fx.prompter.asked.isEmpty());  // a saved document ends without a question
        QVERIFY(GetSetting(QStringLiteral("Options"), QStringLiteral("AppDimensions")).isEmpty());
    }

    // A locked editor makes close() return false and show a message under the Exit caption. The
    // window stays visible and the program is not ending.
    void closingWhileLockedIsRefused()
    {
        GuiFixture fx;
        Form20 form;
        form.show();
        form.Text1->SetLocked(true);
        QVERIFY(!form.close());
        QCOMPARE(fx.prompter.messages(), QStringList{QStringLiteral("Sorry, You must unlock Velotra.")});
        QCOMPARE(fx.prompter.lastMessage().title, QStringLiteral("Exit"));
        QVERIFY(form.isVisible());
        QVERIFY(!form.IsEnding());

        form.Text1->SetLocked(false);
        QVERIFY(form.close());  // a saved, unlocked editor closes through Exit
        QVERIFY(form.IsEnding());
    }

    // BringToFront must restore both a minimised window and a window hidden to the tray.
    void bringToFrontRestoresTheWindow()
    {
        GuiFixture fx;
        Form20 form;
        form.showMinimized();
        QVERIFY(form.isMinimized());
        form.BringToFront();
        QVERIFY(!form.isMinimized());
        QVERIFY(form.isVisible());
        form.hide();  // hidden to the tray
        form.BringToFront();
        QVERIFY(form.isVisible());
    }

    // Drives the splash timer by hand. Each of the first eight ticks advances SplashStep, moves
    // Line1X2 by 232 and raises the opacity by 10 percent. For example, tick 1 gives 1472 and 20 %
    // (51 of 255), and tick 3 gives 1936 and 40 % (102).
    void splashFadesInAndShowsTheMainWindow()
    {
        GuiFixture fx;
        Form1 splash{QString()};
        splash.Start();
        QVERIFY(splash.isVisible());
        QCOMPARE(splash.windowOpacity(), 0.0);
        QVERIFY(!splash.mainWindow());
        for (int tick = 1; tick <= 8; ++tick) {
            splash.Timer1Tick();
            QCOMPARE(splash.SplashStep, tick);
            QCOMPARE(splash.Line1X2, 1240 + 232 * tick);
            // Both sides are scaled to 0..255 and rounded, so small floating-point differences in
            // the stored opacity do not fail the comparison.
            QCOMPARE(qRound(splash.windowOpacity() * 255), int(std::nearbyint((10 * tick + 10) * 255 * 0.01)));
            QCOMPARE(bool(splash.mainWindow()), tick >= 3);  // built on the third tick, hidden
            if (splash.mainWindow())
                QVERIFY(!splash.mainWindow()->isVisible());
        }
        // gCapitalizeFirst stays false throughout the fade and is set only by the final tick.
        QVERIFY(!g().gCapitalizeFirst);
        splash.Timer1Tick();  // the ninth tick finishes
        Form20* main = splash.mainWindow();
        QVERIFY(main->isVisible());
        QVERIFY(main->isEnabled());
        QVERIFY(!splash.isVisible());
        QVERIFY(!splash.Timer1.isActive());
        // The final tick snaps the line to kLine2X2, stops Timer1, hides the splash and shows and
        // enables the main window.
        QCOMPARE(splash.Line1X2, Form1::kLine2X2);
        QVERIFY(g().gCapitalizeFirst);
        // no saved position: centred on the screen
        const QRect screen = QApplication::primaryScreen()->geometry();
        // Only the horizontal centre is checked, with 2 pixels allowed for rounding.
        QVERIFY(qAbs(main->frameGeometry().center().x() - screen.center().x()) <= 2);
        // The splash created the main window with new and the test holds only a pointer, so the
        // window is freed here by hand.
        delete main;
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
