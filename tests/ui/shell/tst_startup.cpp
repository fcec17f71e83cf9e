// Start-up of the main window (command-line file, unsaved text of the last run),
// the splash sequence, Exit and closing, and the F8 command.
#include "support/FileKinds.h"
#include "support/GuiFixture.h"
#include "core/text/TextHelpers.h"

#include "ui/editor/EditorBox.h"
#include "ui/shell/SplashWindow.h"
#include "ui/shell/Application.h"
#include "ui/shell/MainWindow.h"
#include "ui/editor/EditorController.h"
#include "ui/commands/CommandRegistry.h"
#include "core/document/Document.h"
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

// Expected editor text after loading arabicNoteBytes(): the tests compare against it, so the CRLF
// between the two lines is kept and the file's trailing line break is not part of the loaded text.
const QString kArabicNote = QStringLiteral("\u0643\u062A\u0627\u0628\r\nline two");

// Raw file content, written to disk by the fixture; commandLineFile and the tests after it require
// that loading these bytes yields exactly kArabicNote.
QByteArray arabicNoteBytes() { return QByteArray("\xDF\xCA\xC7\xC8\r\nline two\r\n"); }

} // namespace

// Each test builds its own GuiFixture before the Application, so every test starts with its own
// files and an empty record of prompts and beeps.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void commandLineFile_data()
    {
        // quoted wraps the path in double quotes before load(); opens says whether the editor and
        // document should take the file; message is the single prompt expected, and an empty one
        // means no prompt.
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("quoted");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("message");
        QTest::addRow("quoted NOTE.TXT") << QStringLiteral("NOTE.TXT") << true << true << QString();
        QTest::addRow("plain note.txt") << QStringLiteral("note.txt") << false << true << QString();
        QTest::addRow("mixed case Note.TxT") << QStringLiteral("Note.TxT") << true << true << QString();
        QTest::addRow("another text file's name") << QStringLiteral("chat.log") << false << true << QString();
        // the desktop hands over any text/plain file: a name not taken is said, not ignored
        QTest::addRow("a .doc is refused") << QStringLiteral("note.doc") << true << false
                                           << QStringLiteral("Sorry, 'note.doc' is not a text file.");
        // A name with no extension at all is refused in the same way as a .doc, and the message
        // uses the name as given.
        QTest::addRow("a name without extension") << QStringLiteral("notes") << false << false
                                                  << QStringLiteral("Sorry, 'notes' is not a text file.");
    }
    void commandLineFile()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, quoted);
        QFETCH(bool, opens);
        QFETCH(QString, message);
        GuiFixture fx;
        const QString path = fx.writeBytes(fileName, arabicNoteBytes());
        Application app;
        // The quoted and plain rows must give the same result, so load() has to take the path out
        // of surrounding quotes before opening it.
        app.load(quoted ? u'"' + path + u'"' : path);
        // On refusal the editor stays empty and the document has no path, yet isSaved() below must
        // still hold in every row.
        QCOMPARE(app.editor()->Text(), opens ? kArabicNote : QString());
        QCOMPARE(app.document().path(), opens ? path : QString());
        QVERIFY(app.document().isSaved());
        // FileTitleOf gives the caption expected for the opened path; it is only checked when the
        // file was taken.
        if (opens)
            QCOMPARE(app.window().titleLabel()->text(), FileTitleOf(path));
        // An empty message column means the prompter saw no message at all, not one empty message.
        QCOMPARE(fx.prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // A relative name is taken against the folder the program was started in,
    // and the document and the recent-files list hold the absolute path.
    void commandLineRelativePath()
    {
        GuiFixture fx;
        const QString path = fx.writeBytes(QStringLiteral("notes/a.txt"), arabicNoteBytes());
        const QString before = QDir::currentPath();
        // The relative name passed to load() only resolves if the current folder is the fixture's
        // root, where writeBytes put notes/a.txt.
        QVERIFY(QDir::setCurrent(fx.path(QString())));
        Application app;
        app.load(QStringLiteral("notes/a.txt"));
        // The folder is restored before any comparison, so a failing check does not leave later
        // tests running in the fixture's folder.
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(app.editor()->Text(), kArabicNote);
        QCOMPARE(app.document().path(), QFileInfo(path).absoluteFilePath());
        // value(0) yields an empty string when the recent list is empty, so an empty list fails
        // the comparison instead of reading out of range.
        QCOMPARE(app.recentFiles().paths().value(0), QFileInfo(path).absoluteFilePath());
    }

    // Quotes and spaces name no file: nothing opens and nothing is said.
    void commandLineOfQuotesNamesNothing()
    {
        GuiFixture fx;
        Application app;
        // The argument is a quoted space followed by a space; once quotes and spaces are stripped
        // nothing is left, so no Open error is shown.
        app.load(QStringLiteral("\" \" "));
        QCOMPARE(app.editor()->Text(), QString());
        QCOMPARE(app.document().path(), QString());
        QCOMPARE(fx.prompter.messages(), QStringList());
    }

    void commandLineSizeLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("opens");
        // 32000 bytes of 'a' is the largest file taken; one byte more is refused before anything
        // reaches the editor.
        QTest::addRow("32000 bytes open") << 32000 << true;
        QTest::addRow("32001 bytes refused") << 32001 << false;
    }
    void commandLineSizeLimit()
    {
        QFETCH(int, size);
        QFETCH(bool, opens);
        GuiFixture fx;
        const QString path = fx.writeBytes(QStringLiteral("note.txt"), QByteArray(size, 'a'));
        Application app;
        app.load(u'"' + path + u'"');
        if (opens) {
            // The content is plain ASCII, so the character count in the editor equals the byte
            // count written.
            QCOMPARE(app.editor()->Text().size(), size);
            QCOMPARE(app.document().path(), path);
            // a text at the size limit is opened; the editor warns about its size
            QCOMPARE(fx.prompter.messages(), QStringList{QStringLiteral("Sorry, Text is too large.")});
        } else {
            // The refused name is shown without its extension, in a warning titled Open.
            QCOMPARE(fx.prompter.messages(), QStringList{QStringLiteral("Sorry, 'note' is too large.")});
            QCOMPARE(fx.prompter.lastMessage().title, QStringLiteral("Open"));
            QCOMPARE(fx.prompter.lastMessage().icon, QMessageBox::Warning);
            QVERIFY(app.editor()->Text().isEmpty());
            QVERIFY(app.document().path().isEmpty());
        }
        // the rest of the start-up ran as in any start
        QVERIFY(!app.commands().action(cmd::undo)->isEnabled());
        QVERIFY(!app.commands().action(cmd::redo)->isEnabled());
    }

    void commandLineRefusesWhatIsNotAFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // In the pipe and folder rows the message names the file with its extension; in the others
        // it uses 'note'. The second lines in the write-only and symlink rows read as the standard
        // C library error texts.
        QTest::addRow("named pipe") << "named pipe"
                                    << "Sorry, 'note.txt' is not a text file and cannot be opened.\r\nIt is a named pipe, not a file.";
        QTest::addRow("write-only file") << "write-only" << "Sorry, 'note' cannot be read.\r\nPermission denied";
        // Nothing is created for this row, so the file does not exist when load() runs.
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
        // Each branch turns the path into the kind under test; the missing row matches none of
        // them and leaves nothing there.
        if (kind == QLatin1String("named pipe"))
            QVERIFY(filekinds::makeFifo(path));
        else if (kind == QLatin1String("write-only"))
            QVERIFY(filekinds::makeWriteOnly(path));
        else if (kind == QLatin1String("folder"))
            QVERIFY(QDir(fx.home.path()).mkdir(QStringLiteral("note.txt")));
        else if (kind == QLatin1String("symlink loop"))
            QVERIFY(filekinds::makeSymlinkLoop(path));
        // Created after the set-up so the special files can be made first; when running as root,
        // permission checks are bypassed and the write-only file would be readable.
        filekinds::NoPermissionOverride asUser;
        if (!asUser.active())
            QSKIP("running as root without the means to drop the permission override");
        Application app;
        app.load(u'"' + path + u'"');  // returns: a pipe is never opened
        QCOMPARE(fx.prompter.messages(), QStringList{message});
        QCOMPARE(fx.prompter.lastMessage().title, QStringLiteral("Open"));
        QVERIFY(app.editor()->Text().isEmpty());
        QVERIFY(app.document().path().isEmpty());
        // A refused start still leaves the document counted as saved.
        QVERIFY(app.document().isSaved());
        // the start-up ran to its end
        QVERIFY(!app.commands().action(cmd::undo)->isEnabled());
    }

    void longAutosaveIsRestoredWhole_data()
    {
        QTest::addColumn<QString>("text");
        // 16000 copies of U+0639 followed by U+20AC, the one character the row's name places
        // outside the code page; the restore must return all 16001 characters.
        QTest::addRow("16000 Arabic letters and one outside the code page")
            << QString(16000, QChar(0x0639)) + QChar(0x20AC);
        QString lines;
        // Each pass adds 11 characters: 2908 passes give 31988, still under 31990, so a 2909th
        // pass makes 31999 and the padding on the next line adds 0 'x' characters.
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
        // The encoded autosave must exceed kMaxTextLength, so the test shows that a restore is not
        // cut off at that limit.
        QVERIFY(bytes.size() > kMaxTextLength);
        // data/vltrsave.dat is read as the unsaved text of the last run; load() with an empty
        // command line restores from it.
        fx.writeBytes(QStringLiteral("data/vltrsave.dat"), bytes);
        Application app;
        app.load(QString());
        QCOMPARE(app.editor()->Text(), text);
        // Restored text counts as unsaved, so the document is not marked saved.
        QVERIFY(!app.document().isSaved());
    }

    void commandLineTextLongerInBytesThanTheLimitOpens()
    {
        GuiFixture fx;
        // 20000 copies of U+0628 take two bytes each in UTF-8; with the CRLF that makes 40002
        // bytes, more than the 32001 refused in commandLineSizeLimit, yet the file must open
        // without any prompt.
        const QString text(20000, QChar(0x0628));
        const QString path = fx.writeBytes(QStringLiteral("note.txt"), (text + QStringLiteral("\r\n")).toUtf8());
        Application app;
        app.load(path);
        QVERIFY(fx.prompter.asked.isEmpty());
        QCOMPARE(app.editor()->Text(), text);
        QCOMPARE(app.document().path(), path);
    }

    void unsavedTextOfLastRunWinsOverCommandLine()
    {
        GuiFixture fx;
        const QString path = fx.writeBytes(QStringLiteral("note.txt"), arabicNoteBytes());
        // A non-blank autosave beats the file named on the command line: the editor gets the
        // autosave and the document keeps no path.
        fx.writeBytes(QStringLiteral("data/vltrsave.dat"), "left over\r\n");
        // vltrfav.dat holds the favourites; the quick favourites box must show the entry that
        // begins with the restored phrase.
        fx.writeBytes(QStringLiteral("data/vltrfav.dat"), "left over and more\r\n");
        Application app;
        app.load(path);
        QCOMPARE(app.editor()->Text(), QStringLiteral("left over"));
        QVERIFY(app.document().path().isEmpty());
        // the restored text is the phrase, completed from the favourites
        QCOMPARE(app.window().quickFavorites()->currentText(), QStringLiteral("left over and more"));
        // characterCount() includes the document's closing paragraph separator, so minus one is
        // the position just after the last character: the caret sits at the end of the restored
        // text.
        QCOMPARE(app.editor()->textCursor().position(), app.editor()->document()->characterCount() - 1);
    }

    void blankAutosaveDoesNotBlockTheCommandLine()
    {
        GuiFixture fx;
        const QString path = fx.writeBytes(QStringLiteral("note.txt"), "hello\r\n");
        // An autosave of only spaces and a line break counts as empty, so the command-line file
        // opens.
        fx.writeBytes(QStringLiteral("data/vltrsave.dat"), "   \r\n");
        Application app;
        app.load(path);
        QCOMPARE(app.editor()->Text(), QStringLiteral("hello"));
    }

    void menuTreeIsComplete()
    {
        GuiFixture fx;
        Application app;
        // a sample of every level, in menu order, with captions and keys
        QCOMPARE(app.commands().action(cmd::newClose)->text(), QStringLiteral("&New/Close"));
        QCOMPARE(app.commands().action(cmd::newClose)->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
        QCOMPARE(app.commands().action(cmd::arabicToVelotra)->shortcut(), QKeySequence(Qt::Key_F8));
        QCOMPARE(app.commands().action(cmd::insertTime)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+F5")));
        QCOMPARE(app.commands().action(cmd::insertCopyright)->text(), QStringLiteral("&Copyright \u00A9"));
        QCOMPARE(app.commands().menu(cmd::translateMenu)->title(), QStringLiteral("&Translate"));
        // With no recent files, the numbered entry is hidden and both the submenu and Clear are
        // disabled.
        QVERIFY(!app.commands().action(cmd::recentFile1)->isVisible());
        QVERIFY(app.commands().action(cmd::recentFilesSeparator)->isSeparator());
        QVERIFY(!app.commands().action(cmd::openRecentMenu)->isEnabled());
        QVERIFY(!app.commands().action(cmd::clearRecent)->isEnabled());

        QStringList bar;
        // The order of the menu bar is read from the object names of its top-level actions.
        for (QAction* a : app.window().menuBar()->actions())
            bar << a->objectName();
        QCOMPARE(bar, (QStringList{"mnsav(0)", "mnuedit", "mnuletters", "mnuInsert", "mnutools", "mnuview", "mnuhelp"}));
        QStringList file;
        // Separators are recorded as "-" so the test checks where each one falls in the File menu.
        for (QAction* a : app.commands().menu(cmd::fileMenu)->actions())
            file << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        QCOMPARE(file, (QStringList{"mnunew", "-", "mnuopen", "mnurevert", "mnuopn", "-", "mnusave", "mnusaveas",
                                    "mnusavtofile", "-", "mnudcf", "mnuProperties", "-", "mnuprint", "-", "adasdsa",
                                    "-", "mnumtt", "mnuexit2"}));
        QStringList tray;
        for (QAction* a : app.commands().menu(cmd::trayMenu)->actions())
            tray << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        QCOMPARE(tray, (QStringList{"mnusmp", "-", "mnumar", "mnusmt", "mnucm", "-", "mnux"}));
    }

    void buttonsCarryTheirTooltipsForScreenReaders()
    {
        GuiFixture fx;
        Application app;
        // Every listed name must exist as a LabelButton on the main window; QVERIFY2 reports which
        // name is missing.
        const QStringList names{"Label19", "Label18", "Label17", "Label16", "Label5", "Label4", "Label3",
                                "Label2",  "Label7",  "Label15", "Label154", "Label14", "Label12", "Label1",
                                "Label8",  "Label21", "Label22", "Label23", "Labelhelp", "clkworled",
                                "Labeltrans", "Labelontop", "Label10"};
        for (const QString& name : names) {
            LabelButton* b = app.window().button(name);
            QVERIFY2(b, qPrintable(name));
            QVERIFY2(!b->toolTip().isEmpty(), qPrintable(name));
            // accessibleName mirrors the tooltip, so a screen reader speaks the same text a mouse
            // user sees.
            QCOMPARE(b->accessibleName(), b->toolTip());
        }
        QCOMPARE(app.window().button(QStringLiteral("Label154"))->toolTip(), QStringLiteral("Translate into Velotra (F8)"));
        QCOMPARE(app.window().button(QStringLiteral("Label10"))->toolTip(), QStringLiteral("Hide Velotra (ESC)"));
    }

    void f8ConvertsSelectionOrWholeText()
    {
        GuiFixture fx;
        Application app;
        // With nothing selected, F8 converts the whole text.
        app.editor()->SetText(QStringLiteral("\u0643\u062A\u0627\u0628 \u0634\u0645\u0633"));
        app.commands().action(cmd::arabicToVelotra)->trigger();
        QCOMPARE(app.editor()->Text(), QStringLiteral("ktab SHms"));

        app.editor()->SetText(QStringLiteral("\u0628\u0628 \u0634\u0645\u0633 \u0628\u0628"));
        // The text is a two-letter word, a space, a three-letter word, a space and a two-letter
        // word, so start 3 with length 3 selects only the middle word.
        app.editor()->SetSelStart(3);
        app.editor()->SetSelLength(3);
        QCOMPARE(app.editor()->SelText(), QStringLiteral("\u0634\u0645\u0633"));
        app.commands().action(cmd::arabicToVelotra)->trigger();
        // Only the selection is replaced; the four-character result starts at 3, so the caret
        // lands at 3 + 4 = 7 with nothing selected.
        QCOMPARE(app.editor()->Text(), QStringLiteral("\u0628\u0628 SHms \u0628\u0628"));
        QCOMPARE(app.editor()->SelStart(), 7);  // the caret ends after the replacement
        QCOMPARE(app.editor()->SelLength(), 0);
    }

    void f8ToolButtonBeepsWhileTheItemIsDisabled()
    {
        GuiFixture fx;
        Application app;
        app.editor()->SetText(QStringLiteral("\u0628"));
        // The tool button follows its action: while the action is disabled, a click only beeps
        // once and leaves the text alone.
        app.commands().action(cmd::arabicToVelotra)->setEnabled(false);
        app.window().button(QStringLiteral("Label154"))->click();
        QCOMPARE(fx.prompter.beeps, 1);
        QCOMPARE(app.editor()->Text(), QStringLiteral("\u0628"));
        app.commands().action(cmd::arabicToVelotra)->setEnabled(true);
        app.window().button(QStringLiteral("Label154"))->click();
        // Once re-enabled, the same click runs the conversion.
        QCOMPARE(app.editor()->Text(), QStringLiteral("b"));
    }

    void exitAsksBeforeLosingText()
    {
        GuiFixture fx;
        Application app;
        app.editor()->SetText(QStringLiteral("draft"));
        // markModified makes Exit ask first; the autosave file is put in place to show that the No
        // answer keeps it and the final exit deletes it.
        app.document().markModified();
        fx.writeBytes(QStringLiteral("data/vltrsave.dat"), "draft\r\n");

        // Queued answers are consumed in order by the next prompts.
        fx.prompter.answer(QMessageBox::No);
        app.commands().action(cmd::exit)->trigger();
        QCOMPARE(fx.prompter.messages(), QStringList{QStringLiteral("Are you sure?\r\nDo you want to exit?")});
        const PromptRequest first = fx.prompter.lastMessage();
        QCOMPARE(first.title, QStringLiteral("Exit"));
        QCOMPARE(first.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(first.defaultButton, QMessageBox::No);
        // After No the program keeps running, the text and the autosave remain, and no window size
        // is written to the settings.
        QVERIFY(!app.isEnding());
        QCOMPARE(app.editor()->Text(), QStringLiteral("draft"));
        QVERIFY(QFile::exists(fx.path(QStringLiteral("data/vltrsave.dat"))));
        QVERIFY(GetSetting(QStringLiteral("Options"), QStringLiteral("AppDimensions")).isEmpty());

        // Yes, then No to saving: the program ends and forgets the draft
        fx.writeBytes(QStringLiteral("temp/mail.eml"), "x");
        // Two answers for two questions: Yes to exiting, then No to saving changes.
        fx.prompter.answer(QMessageBox::Yes);
        fx.prompter.answer(QMessageBox::No);
        app.commands().action(cmd::exit)->trigger();
        // mid(1) skips the question asked by the first, refused Exit.
        QCOMPARE(fx.prompter.messages().mid(1),
                 (QStringList{QStringLiteral("Are you sure?\r\nDo you want to exit?"),
                              QStringLiteral("Do you want to save changes?")}));
        QVERIFY(app.isEnding());
        // Ending removes the autosave and the leftover file in temp/, and writes AppDimensions as
        // Changed.
        QVERIFY(!QFile::exists(fx.path(QStringLiteral("data/vltrsave.dat"))));
        QVERIFY(!QFile::exists(fx.path(QStringLiteral("temp/mail.eml"))));
        QCOMPARE(GetSetting(QStringLiteral("Options"), QStringLiteral("AppDimensions")), QStringLiteral("Changed"));
        // No prompt arrived that the queued answers did not cover.
        QVERIFY(!fx.prompter.unexpected);
    }

    void exitAfterSettingsResetSavesNothing()
    {
        GuiFixture fx;
        Application app;
        app.exit(false);  // as Reset Settings ends the program
        QVERIFY(app.isEnding());
        QVERIFY(fx.prompter.asked.isEmpty());  // a saved document ends without a question
        // exit(false) ends the program without writing AppDimensions, unlike the Exit command in
        // the previous test.
        QVERIFY(GetSetting(QStringLiteral("Options"), QStringLiteral("AppDimensions")).isEmpty());
    }

    void closingWhileLockedIsRefused()
    {
        GuiFixture fx;
        Application app;
        app.window().show();
        // While locked, the close request is refused: close() returns false, a message titled Exit
        // is shown and the window stays visible.
        app.controller().setLocked(true);
        QVERIFY(!app.window().close());
        QCOMPARE(fx.prompter.messages(), QStringList{QStringLiteral("Sorry, You must unlock Velotra.")});
        QCOMPARE(fx.prompter.lastMessage().title, QStringLiteral("Exit"));
        QVERIFY(app.window().isVisible());
        QVERIFY(!app.isEnding());

        app.controller().setLocked(false);
        QVERIFY(app.window().close());  // a saved, unlocked editor closes through Exit
        QVERIFY(app.isEnding());
    }

    void bringToFrontRestoresTheWindow()
    {
        GuiFixture fx;
        Application app;
        // bringToFront must undo both a minimised window and a hidden one.
        app.window().showMinimized();
        QVERIFY(app.window().isMinimized());
        app.window().bringToFront();
        QVERIFY(!app.window().isMinimized());
        QVERIFY(app.window().isVisible());
        app.window().hide();  // hidden to the tray
        app.window().bringToFront();
        QVERIFY(app.window().isVisible());
    }

    void splashFadesInAndShowsTheMainWindow()
    {
        GuiFixture fx;
        // The Application is created inside the splash's first callback, so it is held here for
        // the checks after the splash ends.
        std::unique_ptr<Application> program;
        bool ready = false;
        SplashWindow splash(
            [&program] {
                // Builder called by the splash on its third tick: it makes and loads the program
                // and returns the window to show later.
                program = std::make_unique<Application>();
                program->load(QString());
                return &program->window();
            },
            [&program, &ready] {
                // Finisher, run only when the splash ends, after the main window is shown.
                program->controller().setCapitalizeFirst(true);
                ready = true;
            });
        splash.start();
        QVERIFY(splash.isVisible());
        // start() shows the splash fully transparent and builds nothing yet.
        QCOMPARE(splash.windowOpacity(), 0.0);
        QVERIFY(!splash.mainWindow());
        for (int tick = 1; tick <= 8; ++tick) {
            splash.tick();
            QCOMPARE(splash.step(), tick);
            // Each tick extends the line by 232 from 1240: tick 1 gives 1472 and tick 8 gives
            // 3096.
            QCOMPARE(splash.lineEnd(), 1240 + 232 * tick);
            // Opacity rises by 10 percent per tick from 20 percent: tick 1 gives 51 of 255, tick 3
            // about 102.
            QCOMPARE(qRound(splash.windowOpacity() * 255), int(std::nearbyint((10 * tick + 10) * 255 * 0.01)));
            QCOMPARE(bool(splash.mainWindow()), tick >= 3);  // built on the third tick, hidden
            if (splash.mainWindow())
                QVERIFY(!splash.mainWindow()->isVisible());
        }
        // Eight ticks are not enough: the finisher has not run, and the option it turns on is
        // still off.
        QVERIFY(!ready);
        QVERIFY(!program->controller().capitalizeFirst());
        splash.tick();  // the ninth tick finishes
        MainWindow* main = splash.mainWindow();
        QVERIFY(main->isVisible());
        QVERIFY(main->isEnabled());
        QVERIFY(!splash.isVisible());
        QVERIFY(!splash.timer().isActive());
        // The last tick sets the line to kLineEnd rather than adding another step.
        QCOMPARE(splash.lineEnd(), SplashWindow::kLineEnd);
        QVERIFY(ready);
        QVERIFY(program->controller().capitalizeFirst());
        // the splash disabled and enabled the window: an empty recent-files list keeps its submenu disabled
        QVERIFY(!program->commands().action(cmd::openRecentMenu)->isEnabled());
        // no saved position: centred on the screen
        const QRect screen = QApplication::primaryScreen()->geometry();
        // Only the horizontal centre is checked, within 2 pixels to allow for rounding of the
        // centred position.
        QVERIFY(qAbs(main->frameGeometry().center().x() - screen.center().x()) <= 2);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
