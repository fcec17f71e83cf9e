// The document commands of the main window, driven through their menu items
// with scripted answers in a temporary program folder.
#include "support/FileKinds.h"
#include "support/AppFixture.h"

#include "ui/editor/EditorBox.h"
#include "ui/shell/Application.h"
#include "ui/shell/MainWindow.h"
#include "ui/editor/EditorController.h"
#include "ui/commands/CommandRegistry.h"
#include "core/document/Document.h"
#include "features/docs/DocumentCommands.h"
#include "core/document/TextDocument.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMimeData>
#include <QUrl>

#include <unistd.h>

namespace {

// Set by the Window destructor and read and cleared by cleanup(). It outlives the fixture, which
// is already destroyed by the time cleanup() runs after each test function or data row.
bool gUnexpectedQuestion = false;

// One fresh main window and program folder per test, built on AppFixture's app and fx. The helpers
// below put the document into a known state and fire commands the way the menu does.
struct Window : AppFixture {
    // A destructor cannot report a failure cleanly, so it only records the verdict in
    // gUnexpectedQuestion for cleanup() to check.
    ~Window()
    {
        // The OR keeps a flag set by an earlier fixture in the same test. pending() counts
        // scripted answers that no question consumed, so a leftover answer counts as a failure
        // just like an unscripted question.
        gUnexpectedQuestion = gUnexpectedQuestion || fx.prompter.unexpected || fx.prompter.pending() != 0;
        // a read-only folder made by a test must go with the temporary folder
        QFile::setPermissions(fx.path(QStringLiteral("ro")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The editor after typing: the text is unsaved (what the change handler decides).
    void typed(const QString& text)
    {
        // SetText alone leaves the saved state to the editor's change handling. Marking the
        // document modified right after makes every test start from an unsaved text regardless of
        // that handling.
        app.editor()->SetText(text);
        app.document().markModified();
    }
    // The key or click that gives a command runs the menu state first.
    void run(CommandId id)
    {
        // QAction::trigger() does nothing on a disabled action. Without this refresh, a command
        // disabled under an earlier editor state would silently not run, and the test would check
        // an unchanged document.
        app.controller().refreshCommandState();
        app.commands().action(id)->trigger();
    }
    // The autosave file the tests seed and then check. Some commands must remove it and others
    // must leave it untouched.
    QString autosave() const { return DataPath(QStringLiteral("vltrsave.dat")); }
    // A failing QVERIFY here records the failure but only returns from this helper. The calling
    // test goes on.
    void writeAutosave(const QString& text) const { QVERIFY(WriteTextFile(autosave(), text)); }
    // Writes the bytes into the program folder and returns the full path. It also serves to
    // overwrite a file that already exists, as openRecentFileRefuses does.
    QString file(const QString& name, const QByteArray& bytes) const { return fx.writeBytes(name, bytes); }
    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        // The marker never equals any expected content. A missing file therefore fails a
        // comparison visibly instead of matching an empty one, for example against the "\r\n" an
        // empty save is expected to write.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

// A path that cannot be written: its folder is gone, is a plain file, or is read-only.
QString unwritablePath(const GuiFixture& fx, const QString& kind)
{
    // The folder is created and removed again, so its name is free and the parent of doc.txt does
    // not exist at all.
    if (kind == QLatin1String("folder vanished")) {
        QDir(fx.home.path()).mkdir(QStringLiteral("gone"));
        QDir(fx.path(QStringLiteral("gone"))).removeRecursively();
        return fx.path(QStringLiteral("gone/doc.txt"));
    }
    // A plain file named "plain" takes the folder's place, so "plain/doc.txt" has a parent that is
    // not a directory.
    if (kind == QLatin1String("folder is a file")) {
        fx.writeBytes(QStringLiteral("plain"), "x");
        return fx.path(QStringLiteral("plain/doc.txt"));
    }
    // Read-only folder, the remaining kind. doc.txt is written while the folder is still writable,
    // so it exists and can be read. Only then is the write bit dropped, which makes new files or
    // replacements inside the folder fail. The destructor restores the bit.
    QDir(fx.home.path()).mkdir(QStringLiteral("ro"));
    const QString path = fx.writeBytes(QStringLiteral("ro/doc.txt"), "old\r\n");
    QFile::setPermissions(fx.path(QStringLiteral("ro")), QFile::ReadOwner | QFile::ExeOwner);
    return path;
}

// Shared by the two failing-write tests. The row names equal the kind strings, and "read-only
// folder" is the case unwritablePath reaches by falling through its two checks.
void addUnwritableRows()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("folder vanished") << "folder vanished";
    QTest::addRow("folder is a file") << "folder is a file";
    QTest::addRow("read-only folder") << "read-only folder";
}

// n copies of c, used to build files exactly at or one past a size limit, such as 32000 against
// 32001 bytes.
QByteArray repeated(char c, int n) { return QByteArray(n, c); }

} // namespace

// Each slot drives one command through the main window and checks the questions asked, the editor
// text, the document path and saved state, the autosave and the files on disk.
class TestDocumentCommands : public QObject {
    Q_OBJECT

private slots:
    // Every question a test meets must be scripted, and every scripted answer used.
    void cleanup()
    {
        // Reading and clearing in one step keeps one test's unscripted question from failing the
        // next test too.
        const bool unexpected = std::exchange(gUnexpectedQuestion, false);
        QVERIFY2(!unexpected, "a question was not scripted, or a scripted answer was left over");
    }

    // ---- New/Close ----------------------------------------------------

    void newCloseOffersToSaveThenEmpties_data()
    {
        // The answer to the save question and the bytes doc.txt must hold afterwards.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("fileAfter");
        // Yes writes the typed text back, with a closing CR LF added to the single line.
        QTest::addRow("Yes saves first") << int(QMessageBox::Yes) << QByteArray("new text\r\n");
        // No leaves the file exactly as it was written.
        QTest::addRow("No discards") << int(QMessageBox::No) << QByteArray("old\r\n");
    }
    void newCloseOffersToSaveThenEmpties()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, fileAfter);
        Window w;
        // The document is bound to an existing file with a default TextFormat. That gives a Yes
        // answer a path to save to without any dialog.
        w.app.document().setFile(w.file(QStringLiteral("doc.txt"), "old\r\n"), TextFormat{});
        w.typed(QStringLiteral("new text"));
        // Seeding the autosave lets the check after the command prove that New/Close removes it on
        // either answer.
        w.writeAutosave(QStringLiteral("new text"));
        // The Yes row stays non-private so its save writes doc.txt. The No row turns privacy on to
        // show that New/Close also clears the flag.
        w.app.document().setPrivate(answer == QMessageBox::No);  // a private document would be saved by its own command
        // Answers are queued before the command and consumed in order by the questions it asks.
        w.fx.prompter.answer(QMessageBox::StandardButton(answer));
        w.run(cmd::newClose);

        // Exactly one question is asked. No second prompt follows the answer.
        QCOMPARE(w.fx.prompter.messages(), QStringList{QStringLiteral("Do you want to save changes?")});
        QCOMPARE(w.fx.prompter.lastMessage().title, QStringLiteral("Save"));
        QCOMPARE(w.fx.prompter.lastMessage().icon, QMessageBox::Warning);
        QCOMPARE(w.fx.prompter.lastMessage().buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(Window::bytesOf(w.fx.path(QStringLiteral("doc.txt"))), fileAfter);
        // After either answer the window holds a new, empty, untitled document that counts as
        // saved.
        QCOMPARE(w.app.editor()->Text(), QString());
        QCOMPARE(w.app.document().path(), QString());
        QVERIFY(w.app.document().isSaved());
        // The autosave file is deleted, not just emptied.
        QVERIFY(!QFile::exists(w.autosave()));
        // The private flag set in the No row does not carry over to the new document.
        QVERIFY(!w.app.document().isPrivate());
        // The new document also turns the controller's capitalizeFirst setting back on.
        QVERIFY(w.app.controller().capitalizeFirst());
        // Undo and redo are both disabled, so the emptied editor cannot be undone back to the old
        // text.
        QVERIFY(!w.app.commands().action(cmd::undo)->isEnabled());
        QVERIFY(!w.app.commands().action(cmd::redo)->isEnabled());
    }

    // A saved document is closed without any question or dialog.
    void newCloseOfASavedDocumentAsksNothing()
    {
        Window w;
        w.app.document().setFile(w.file(QStringLiteral("doc.txt"), "kept\r\n"), TextFormat{});
        w.app.editor()->SetText(QStringLiteral("kept"));
        // The saved state is set after SetText, so the text counts as unchanged whatever the
        // change handling decided.
        w.app.document().markSaved();
        w.run(cmd::newClose);
        // asked records message and file requests alike, so empty means neither a question nor a
        // file dialog appeared.
        QVERIFY(w.fx.prompter.asked.isEmpty());
        QCOMPARE(w.app.editor()->Text(), QString());
        QCOMPARE(w.app.document().path(), QString());
    }

    // Yes to saving an untitled text opens Save As. Cancelling it must abort the whole New/Close.
    void newCloseKeepsTheTextWhenSaveAsIsCancelled()
    {
        Window w;
        w.typed(QStringLiteral("never saved"));
        w.writeAutosave(QStringLiteral("never saved"));
        w.fx.prompter.answer(QMessageBox::Yes);
        // An empty file answer is how the scripted prompter cancels a file dialog.
        w.fx.prompter.answerFile(QString());
        // NewClose is called directly instead of through run() so that its false return, which
        // signals that nothing was closed, can be checked.
        QVERIFY(!NewClose(w.app.controller()));
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("never saved"));
        QVERIFY(!w.app.document().isSaved());
        // The autosave keeps the unsaved text, because no save happened.
        QCOMPARE(ReadTextFile(w.autosave()), QStringLiteral("never saved"));
    }

    void newCloseKeepsTheTextWhenTheWriteFails_data() { addUnwritableRows(); }
    void newCloseKeepsTheTextWhenTheWriteFails()
    {
        QFETCH(QString, kind);
        // The superuser's writes ignore the folder's missing write bit. The save would then
        // succeed and the failing write this test needs would never happen.
        if (kind == QLatin1String("read-only folder") && geteuid() == 0)
            QSKIP("the superuser writes into read-only folders");
        Window w;
        const QString path = unwritablePath(w.fx, kind);
        w.app.document().setFile(path, TextFormat{});
        w.typed(QStringLiteral("precious"));
        w.writeAutosave(QStringLiteral("precious"));
        // Only the save question is scripted. The error that follows the failed write is the
        // second message counted below.
        w.fx.prompter.answer(QMessageBox::Yes);
        QVERIFY(!NewClose(w.app.controller()));
        QCOMPARE(w.fx.prompter.messages().size(), 2);
        // The message must name the path it failed to write. The QVERIFY2 prints the actual text
        // when it does not.
        QVERIFY2(w.fx.prompter.lastMessage().text.contains(path), qPrintable(w.fx.prompter.lastMessage().text));
        QCOMPARE(w.fx.prompter.lastMessage().icon, QMessageBox::Critical);
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("precious"));
        // A failed save neither moves the document nor empties the editor.
        QCOMPARE(w.app.document().path(), path);
        QVERIFY(!w.app.document().isSaved());
        QCOMPARE(ReadTextFile(w.autosave()), QStringLiteral("precious"));
    }

    // Esc or the close box on a question that could throw the text away
    // answers nothing: the text, its file and the autosave stay, the program runs.
    void escapeOnAQuestionKeepsEverything_data()
    {
        // Each row names a command, how many Yes answers come before the Esc, and the exact
        // question the Esc lands on.
        QTest::addColumn<QString>("command");
        // Exit first asks whether to exit and only then whether to save. A Yes on the first
        // question is needed to reach the save question.
        QTest::addColumn<int>("yesAnswersFirst");  // answered Yes before the Esc
        QTest::addColumn<QString>("escapedQuestion");
        const QString save = QStringLiteral("Do you want to save changes?");
        // Command strings that are not one of the special words below are looked up directly as
        // action names.
        QTest::addRow("New/Close, Esc on the save question") << "mnunew" << 0 << save;
        QTest::addRow("Exit, Esc on the exit question") << "exit" << 0 << "Are you sure?\r\nDo you want to exit?";
        QTest::addRow("Exit, Yes, then Esc on the save question") << "exit" << 1 << save;
        QTest::addRow("window close box, Yes, then Esc on the save question") << "close window" << 1 << save;
        QTest::addRow("Open, Esc on the save question") << cmd::open.toString() << 0 << save;
        QTest::addRow("recent file, Esc on the save question") << cmd::recentFile1.toString() << 0 << save;
        // A dropped text file on a non-empty editor asks whether to insert its content; No would
        // open it instead.
        QTest::addRow("text file dropped, Esc on the insert question")
            << "drop text file" << 0 << "Drag text file.\r\nInsert text content of dragged file?\r\nPress 'NO' to open it for editing.";
        QTest::addRow("other file dropped, Esc on the path question")
            << "drop other file" << 0 << "Drag file.\r\nInsert dragged file path?";
        // 32001 bytes is one past the size limit of the open and insert tests, so this drop only
        // offers the path.
        QTest::addRow("large text file dropped, Esc on the path question")
            << "drop large file" << 0 << "Text file is too large.\r\nInsert dragged file path?";
    }
    void escapeOnAQuestionKeepsEverything()
    {
        QFETCH(QString, command);
        QFETCH(int, yesAnswersFirst);
        QFETCH(QString, escapedQuestion);
        Window w;
        // Two files on disk: doc.txt is the open document, and other.txt serves as the recent file
        // and the dropped text file.
        const QString doc = w.file(QStringLiteral("doc.txt"), "old\r\n");
        const QString other = w.file(QStringLiteral("other.txt"), "other\r\n");
        // Added to the recent list so that recentFile1 points at other.txt.
        w.app.recentFiles().add(other);
        w.app.document().setFile(doc, TextFormat{});
        w.typed(QStringLiteral("draft"));
        // Flushing before seeding means the seeded content is what the autosave holds when the
        // command starts.
        w.app.controller().flushAutosave();
        w.writeAutosave(QStringLiteral("draft"));
        // Yes answers go in first because the prompter answers in queue order, and the Esc must
        // meet the question named in the row.
        for (int i = 0; i < yesAnswersFirst; ++i)
            w.fx.prompter.answer(QMessageBox::Yes);
        // Queued last, so it is consumed by the question after the Yes answers.
        w.fx.prompter.answerEscape();

        if (command == QLatin1String("exit")) {
            w.app.exit();
        } else if (command == QLatin1String("close window")) {
            // The window is shown and exposed before close(), so the close goes to a visible
            // window, and the check at the end can see that it is still visible.
            w.app.window().show();
            QVERIFY(QTest::qWaitForWindowExposed(&w.app.window()));
            w.app.window().close();
        } else if (command == QLatin1String("drop text file")) {
            // A drop with no text and one file path, handled like a dropped file.
            DropOnEditor(w.app.controller(), QString(), {other});
        } else if (command == QLatin1String("drop other file")) {
            DropOnEditor(w.app.controller(), QString(), {w.file(QStringLiteral("picture.png"), "png")});
        } else if (command == QLatin1String("drop large file")) {
            DropOnEditor(w.app.controller(), QString(), {w.file(QStringLiteral("big.txt"), repeated('b', 32001))});
        } else {
            // Same as run(), but by action name, so the rows can name actions as strings.
            w.app.controller().refreshCommandState();
            w.app.commands().action(command)->trigger();
        }

        // Yes answers plus the escaped question. For example, the Exit row with one Yes asks
        // "exit?" and then the save question: 1 + 1 = 2 messages.
        QCOMPARE(w.fx.prompter.messages().size(), yesAnswersFirst + 1);
        QCOMPARE(w.fx.prompter.lastMessage().text, escapedQuestion);
        // Every scripted answer, the Esc included, was used.
        QCOMPARE(w.fx.prompter.pending(), 0);
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("draft"));
        QCOMPARE(w.app.document().path(), doc);
        QVERIFY(!w.app.document().isSaved());
        // No path ends the program after an Esc, including Exit and the close box.
        QVERIFY(!w.app.isEnding());
        // Neither the document's file nor the other file was written by any command.
        QCOMPARE(Window::bytesOf(doc), QByteArray("old\r\n"));
        QCOMPARE(Window::bytesOf(other), QByteArray("other\r\n"));
        // A flush after the command proves that the autosave still holds the draft and was neither
        // removed nor emptied.
        w.app.controller().flushAutosave();
        QCOMPARE(ReadTextFile(w.autosave()), QStringLiteral("draft"));
        if (command == QLatin1String("close window"))
            QVERIFY(w.app.window().isVisible());
    }

    // Yes to exit and Yes to save, then a cancelled Save As. The save did not happen, so the
    // program must keep running.
    void exitStaysWhenTheAskedSaveDidNotHappen()
    {
        Window w;
        w.typed(QStringLiteral("draft"));
        w.fx.prompter.answer(QMessageBox::Yes);  // exit?
        w.fx.prompter.answer(QMessageBox::Yes);  // save changes?
        w.fx.prompter.answerFile(QString());     // Save As cancelled
        w.app.exit();
        QVERIFY(!w.app.isEnding());
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("draft"));
        QCOMPARE(w.fx.prompter.pending(), 0);
    }

    // Discarding the changes is the one answer that lets Exit go through.
    void exitAfterDiscardingEnds()
    {
        Window w;
        w.typed(QStringLiteral("draft"));
        w.fx.prompter.answer(QMessageBox::Yes);  // exit?
        w.fx.prompter.answer(QMessageBox::No);   // save changes?
        w.app.exit();
        QVERIFY(w.app.isEnding());
    }

    // ---- Open -----------------------------------------------------------

    void openRespectsTheSizeLimit_data()
    {
        // 32000 bytes is the largest file Open accepts; one byte more is refused.
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("opened");
        QTest::addRow("32000 bytes") << 32000 << true;
        QTest::addRow("32001 bytes") << 32001 << false;
    }
    void openRespectsTheSizeLimit()
    {
        QFETCH(int, bytes);
        QFETCH(bool, opened);
        Window w;
        // All ASCII, so the byte count equals the character count in the editor.
        const QString path = w.file(QStringLiteral("big.txt"), repeated('a', bytes));
        // Only the file dialog is scripted. A new Window starts with nothing unsaved, so no save
        // question comes first.
        w.fx.prompter.answerFile(path);
        w.run(cmd::open);

        // The first request is the open dialog itself.
        const FileDialogRequest& dialog = w.fx.prompter.asked.constFirst().file;
        QCOMPARE(dialog.title, QStringLiteral("Open"));
        // The filter alternates description and pattern, separated by '|'. filterIndex counts from
        // 1, so 1 selects Text Documents.
        QCOMPARE(dialog.filter, QStringLiteral("Text Documents (*.txt)|*.txt|Other Format|*.*"));
        QCOMPARE(dialog.filterIndex, 1);
        if (opened) {
            // a text at the size limit is opened; the editor warns about its size
            QCOMPARE(w.fx.prompter.messages(), QStringList{QStringLiteral("Sorry, Text is too large.")});
            QCOMPARE(w.app.editor()->Text(), QString(32000, u'a'));
            QCOMPARE(w.app.document().path(), path);
            QVERIFY(w.app.document().isSaved());
            // The title label shows the file name without its extension: big.txt gives "big".
            QCOMPARE(w.app.window().titleLabel()->text(), QStringLiteral("big"));
            QVERIFY(w.app.recentFiles().contains(path));
        } else {
            // Above the limit the message names the file by base name, and the editor and document
            // stay as they were.
            QCOMPARE(w.fx.prompter.messages(), QStringList{QStringLiteral("Sorry, 'big' is too large.")});
            QCOMPARE(w.fx.prompter.lastMessage().title, QStringLiteral("Open"));
            QCOMPARE(w.fx.prompter.lastMessage().icon, QMessageBox::Warning);
            QCOMPARE(w.app.editor()->Text(), QString());
            QCOMPARE(w.app.document().path(), QString());
            // A refused file is not added to the recent files.
            QVERIFY(!w.app.recentFiles().contains(path));
        }
    }

    // The unsaved text is discarded with No, but the open dialog is then cancelled. The old text
    // must stay, because nothing replaced it.
    void openCancelledKeepsTheOldText()
    {
        Window w;
        w.typed(QStringLiteral("old text"));
        w.fx.prompter.answer(QMessageBox::No);  // save changes?
        w.fx.prompter.answerFile(QString());
        w.run(cmd::open);
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("old text"));
        QCOMPARE(w.fx.prompter.pending(), 0);
    }

    void openOfAMissingNameLoadsNothing()
    {
        Window w;
        w.app.editor()->SetText(QStringLiteral("kept"));  // an untitled text: not saved
        const QString path = w.fx.path(QStringLiteral("nothere.txt"));
        w.fx.prompter.answer(QMessageBox::No);  // save changes?
        w.fx.prompter.answerFile(path);
        w.run(cmd::open);
        // Two messages: the save question, answered No, then the not-found error, which again uses
        // the base name.
        QCOMPARE(w.fx.prompter.messages(), (QStringList{QStringLiteral("Do you want to save changes?"),
                                                        QStringLiteral("Sorry, 'nothere' not Found.")}));
        QCOMPARE(w.fx.prompter.lastMessage().icon, QMessageBox::Critical);
        // The refused open leaves the untitled text and its empty path alone.
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("kept"));
        QCOMPARE(w.app.document().path(), QString());
    }

    // A Yes whose Save As is cancelled stops Open before its dialog appears.
    void openStopsWhenTheOldTextCouldNotBeSaved()
    {
        Window w;
        w.typed(QStringLiteral("unsaved"));
        w.fx.prompter.answer(QMessageBox::Yes);
        w.fx.prompter.answerFile(QString());  // Save As cancelled: no open dialog follows
        w.run(cmd::open);
        // Exactly two requests: the save question and the save dialog. kind "save" marks the
        // second one as a save dialog, not an open dialog.
        QCOMPARE(w.fx.prompter.asked.size(), 2);
        QCOMPARE(w.fx.prompter.asked.at(1).kind, QStringLiteral("save"));
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("unsaved"));
    }

    // Each row gives a file's original bytes and the bytes expected after " ok" is appended to its
    // last line and the file is saved.
    void documentKeepsItsEncoding_data()
    {
        QTest::addColumn<QByteArray>("original");
        QTest::addColumn<QByteArray>("saved");
        QTest::addRow("utf-8") << QByteArray("caf\xC3\xA9\r\n") << QByteArray("caf\xC3\xA9 ok\r\n");
        QTest::addRow("arabic code page") << QByteArray("\xE3\xD1\xCD\xC8\xC7\r\n")
                                          << QByteArray("\xE3\xD1\xCD\xC8\xC7 ok\r\n");
        QTest::addRow("utf-8 arabic") << QByteArray("\xD9\x85\xD8\xB1\r\n") << QByteArray("\xD9\x85\xD8\xB1 ok\r\n");
        // With LF-only line ends the file keeps LF on save, including its final line end. No CR LF
        // is introduced.
        QTest::addRow("arabic code page, LF only")
            << QByteArray("\xE3\xD1\xCD\xC8\xC7\nline\n") << QByteArray("\xE3\xD1\xCD\xC8\xC7\nline ok\n");
    }
    void documentKeepsItsEncoding()
    {
        QFETCH(QByteArray, original);
        QFETCH(QByteArray, saved);
        Window w;
        const QString path = w.file(QStringLiteral("enc.txt"), original);
        w.fx.prompter.answerFile(path);
        w.run(cmd::open);
        // The editor text carries no trailing line end, which the save adds back. Appending to
        // Text() therefore lands " ok" on the last line.
        w.typed(w.app.editor()->Text() + QStringLiteral(" ok"));
        // The opened document has a path, so Save writes straight back to enc.txt with no dialog.
        w.run(cmd::save);
        QCOMPARE(Window::bytesOf(path), saved);

        // Save As carries the encoding to the new file
        const QString copy = w.fx.path(QStringLiteral("copy.txt"));
        w.fx.prompter.answerFile(copy);
        // The new file must hold the same bytes as the first save. The encoding and line-end style
        // travel with the document, not with the path.
        w.run(cmd::saveAs);
        QCOMPARE(Window::bytesOf(copy), saved);
    }


    void newDocumentIsWrittenInUtf8()
    {
        Window w;
        // A text typed into a new document has no file encoding to keep.
        w.typed(QStringLiteral(u"\u0645\u0631\u062D\u0628\u0627\r\nhello"));
        const QString path = w.fx.path(QStringLiteral("new.txt"));
        w.fx.prompter.answerFile(path);
        w.run(cmd::save);
        // The expected bytes are the typed text in UTF-8, with its CR LF kept and a closing CR LF
        // added.
        QCOMPARE(Window::bytesOf(path), QByteArray("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7\r\nhello\r\n"));
        QVERIFY(w.app.document().isSaved());
    }

    void textLongerInBytesThanTheLimitOpens()
    {
        // 20000 Arabic letters in UTF-8: 40000 bytes, 20000 characters
        Window w;
        // In UTF-8 the file is 40002 bytes, above the 32000 that Open refused for ASCII. Opening
        // it without any message shows that the limit applies to characters.
        const QString text(20000, QChar(0x0628));
        const QString path = w.file(QStringLiteral("long.txt"), (text + QStringLiteral("\r\n")).toUtf8());
        w.fx.prompter.answerFile(path);
        w.run(cmd::open);
        // Neither a too-large refusal nor the editor's size warning appears at 20000 characters.
        QVERIFY(w.fx.prompter.messages().isEmpty());
        QCOMPARE(w.app.editor()->Text(), text);
        QCOMPARE(w.app.document().path(), path);
    }

    void opensOnlyRegularReadableFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        // Named pipes and write-only files are tried through all four ways of loading a file. The
        // other kinds are tried through Open only.
        const QStringList commands{QStringLiteral("open"), QStringLiteral("recent"), QStringLiteral("drop"),
                                   QStringLiteral("insert")};
        for (const QString& command : commands) {
            QTest::addRow("named pipe, %s", qPrintable(command))
                << "named pipe" << command << "Sorry, 'pipe.txt' is not a text file and cannot be opened.\r\nIt is a named pipe, not a file.";
            QTest::addRow("write-only file, %s", qPrintable(command))
                << "write-only" << command << "Sorry, 'wo' cannot be read.\r\nPermission denied";
        }
        QTest::addRow("folder, open") << "folder" << "open"
                                      << "Sorry, 'dir.txt' is not a text file and cannot be opened.\r\nIt is a folder.";
        QTest::addRow("symlink loop, open") << "symlink loop" << "open"
                                            << "Sorry, 'loop' cannot be read.\r\nToo many levels of symbolic links";
        QTest::addRow("missing, open") << "missing" << "open" << "Sorry, 'gone' not Found.";
        // A file one byte past kMaxFileBytes is refused before any read, with the limit stated in
        // bytes.
        QTest::addRow("over 4 MB, open") << "huge" << "open"
                                         << "Sorry, 'huge.txt' is too large to open.\r\nIt is larger than 4194304 bytes.";
    }
    void opensOnlyRegularReadableFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, command);
        QFETCH(QString, message);
        Window w;
        QString path;
        if (kind == QLatin1String("named pipe")) {
            path = w.fx.path(QStringLiteral("pipe.txt"));
            // The fifo has no writer. Opening it for a blocking read could hang, which the check
            // after the command rules out.
            QVERIFY(filekinds::makeFifo(path));
        } else if (kind == QLatin1String("write-only")) {
            path = w.fx.path(QStringLiteral("wo.txt"));
            QVERIFY(filekinds::makeWriteOnly(path));
        } else if (kind == QLatin1String("folder")) {
            path = w.fx.path(QStringLiteral("dir.txt"));
            QVERIFY(QDir(w.fx.home.path()).mkdir(QStringLiteral("dir.txt")));
        } else if (kind == QLatin1String("symlink loop")) {
            path = w.fx.path(QStringLiteral("loop.txt"));
            QVERIFY(filekinds::makeSymlinkLoop(path));
        } else if (kind == QLatin1String("huge")) {
            // One byte over kMaxFileBytes. The cast to int assumes the limit fits an int.
            path = w.file(QStringLiteral("huge.txt"), repeated('h', int(kMaxFileBytes) + 1));
        } else {
            // The path is never created.
            path = w.fx.path(QStringLiteral("gone.txt"));
        }
        // While asUser is active, the process cannot override permissions. Without that, the
        // write-only file would be readable by root.
        filekinds::NoPermissionOverride asUser;
        if (!asUser.active())
            QSKIP("running as root without the means to drop the permission override");
        // A known text marked saved, so no save question comes before the refusal and the text can
        // be checked afterwards.
        w.app.editor()->SetText(QStringLiteral("kept"));
        w.app.document().markSaved();
        if (command == QLatin1String("open")) {
            w.fx.prompter.answerFile(path);
            w.run(cmd::open);
        } else if (command == QLatin1String("recent")) {
            // The last path added becomes recentFile1.
            w.app.recentFiles().add(path);
            w.run(cmd::recentFile1);
        } else if (command == QLatin1String("insert")) {
            w.fx.prompter.answerFile(path);
            w.run(cmd::insertTextFile);
        } else {
            DropOnEditor(w.app.controller(), QString(), {path});
        }
        // reaching this line at all: nothing waited for a writer on the pipe
        QCOMPARE(w.fx.prompter.messages(), QStringList{message});
        // Every refusal leaves the previous text, an empty path and the saved state.
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("kept"));
        QVERIFY(w.app.document().path().isEmpty());
        QVERIFY(w.app.document().isSaved());
    }

    // Needs a real full file system. Without one the test is skipped with the reason FullDisk
    // gives.
    void saveOnAFullDiskKeepsTheDocumentUnsaved()
    {
        filekinds::FullDisk disk;
        if (!disk.ready())
            QSKIP(qPrintable(disk.why()));
        Window w;
        const QByteArray old("old text\r\n");
        // The file is placed before the disk is filled, so the open succeeds.
        QVERIFY(disk.put(QStringLiteral("doc.txt"), old));
        const QString path = disk.path(QStringLiteral("doc.txt"));
        w.fx.prompter.answerFile(path);
        w.run(cmd::open);
        QCOMPARE(w.app.document().path(), path);
        // Filled only after the open, so that only the save runs out of space.
        QVERIFY(disk.fill());
        // A text much larger than the 10-byte file, so writing it needs new space on the full
        // disk.
        w.typed(QString(3000, QChar(0x0628)));
        w.run(cmd::save);
        const QStringList messages = w.fx.prompter.messages();
        QCOMPARE(messages.size(), 1);
        // The message starts with the full path, and the system's reason follows on the next line.
        QVERIFY2(messages.constFirst().startsWith(QStringLiteral("Sorry, '") + path + QStringLiteral("' could not be saved.\r\n")),
                 qPrintable(messages.constFirst()));
        QVERIFY2(messages.constFirst().contains(QStringLiteral("No space left on device")), qPrintable(messages.constFirst()));
        QVERIFY(!w.app.document().isSaved());
        // The failed save leaves the old bytes in place. It did not truncate the file before
        // running out of space.
        QCOMPARE(Window::bytesOf(path), old);
        QCOMPARE(w.app.editor()->Text(), QString(3000, QChar(0x0628)));
    }

    // ---- Open recent file -----------------------------------------------

    void openRecentFileLoadsWithoutReordering()
    {
        // Adding a and then b puts b on top: recentFile1 is b and recentFile2 is a.
        Window w;
        const QString a = w.file(QStringLiteral("a.txt"), "alpha\r\n");
        const QString b = w.file(QStringLiteral("b.txt"), "beta\r\n");
        w.app.recentFiles().add(a);
        w.app.recentFiles().add(b);
        // Each recent-file action carries its path in data().
        QCOMPARE(w.app.commands().action(cmd::recentFile2)->data().toString(), a);
        w.run(cmd::recentFile2);
        // The text was saved, so no question and no dialog comes before the load.
        QVERIFY(w.fx.prompter.asked.isEmpty());
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("alpha"));
        QCOMPARE(w.app.document().path(), a);
        QVERIFY(w.app.document().isSaved());
        QCOMPARE(w.app.window().titleLabel()->text(), QStringLiteral("a"));
        // Opening a through the menu leaves the order as it was; a does not move to the top.
        QCOMPARE(w.app.commands().action(cmd::recentFile1)->data().toString(), b);
        QCOMPARE(w.app.commands().action(cmd::recentFile2)->data().toString(), a);
    }

    void openRecentFileRefuses_data()
    {
        QTest::addColumn<QByteArray>("bytes");  // empty: the file is gone
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // A missing file is an error (Critical). A file that is too large is a warning.
        QTest::addRow("missing file") << QByteArray() << "Sorry, 'a' not Found." << int(QMessageBox::Critical);
        QTest::addRow("32001 bytes") << repeated('x', 32001) << "Sorry, 'a' is too large." << int(QMessageBox::Warning);
    }
    void openRecentFileRefuses()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(int, icon);
        Window w;
        const QString a = w.file(QStringLiteral("a.txt"), "alpha\r\n");
        w.app.recentFiles().add(a);
        // The path is added while the file still exists, then removed or grown past 32000 bytes.
        // The menu entry is stale when it is used.
        if (bytes.isEmpty())
            QFile::remove(a);
        else
            w.file(QStringLiteral("a.txt"), bytes);
        // The text is unsaved, yet the refusal is the only message expected. The file is checked
        // before any save question.
        w.typed(QStringLiteral("current"));
        w.run(cmd::recentFile1);
        QCOMPARE(w.fx.prompter.messages(), QStringList{message});
        QCOMPARE(w.fx.prompter.lastMessage().title, QStringLiteral("Open"));
        QCOMPARE(int(w.fx.prompter.lastMessage().icon), icon);
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("current"));
        // The refused entry stays in the menu.
        QVERIFY(w.app.commands().action(cmd::recentFile1)->isVisible());
    }

    // ---- Save -----------------------------------------------------------

    void saveWithNothingToSaveAsksNothing()
    {
        // An empty untitled document marked modified: Save ends quietly, with neither a question
        // nor a dialog.
        Window w;
        w.app.document().markModified();
        w.run(cmd::save);
        QVERIFY(w.fx.prompter.asked.isEmpty());
    }

    // The emptied document is still bound to a file. Yes writes only a line end, and No leaves the
    // old bytes.
    void saveOfAnEmptiedDocumentAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("fileAfter");
        QTest::addRow("Yes writes an empty file") << int(QMessageBox::Yes) << QByteArray("\r\n");
        QTest::addRow("No keeps the file") << int(QMessageBox::No) << QByteArray("old\r\n");
    }
    void saveOfAnEmptiedDocumentAsks()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, fileAfter);
        Window w;
        w.app.document().setFile(w.file(QStringLiteral("doc.txt"), "old\r\n"), TextFormat{});
        // Typing nothing marks an empty text as modified.
        w.typed(QString());
        w.fx.prompter.answer(QMessageBox::StandardButton(answer));
        w.run(cmd::save);
        const PromptRequest& q = w.fx.prompter.lastMessage();
        QCOMPARE(q.text, QStringLiteral("No text to save!\r\nDo you want to save it as Empty file?"));
        QCOMPARE(q.title, QStringLiteral("Save"));
        QCOMPARE(q.icon, QMessageBox::Information);
        // No is the default button, so a plain Enter keeps the old file.
        QCOMPARE(q.defaultButton, QMessageBox::No);
        QCOMPARE(Window::bytesOf(w.app.document().path()), fileAfter);
        // The document counts as saved only after the empty file has been written.
        QCOMPARE(w.app.document().isSaved(), answer == QMessageBox::Yes);
    }

    // Owner and group read only. Save must still replace the contents without asking.
    void saveOverAReadOnlyFileSucceeds()
    {
        Window w;
        const QString path = w.file(QStringLiteral("ro.txt"), "old\r\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup);
        w.app.document().setFile(path, TextFormat{});
        w.typed(QStringLiteral("new"));
        w.writeAutosave(QStringLiteral("new"));
        // Not private, so Save writes the file itself.
        w.app.document().setPrivate(false);
        w.run(cmd::save);
        QVERIFY(w.fx.prompter.asked.isEmpty());
        QCOMPARE(Window::bytesOf(path), QByteArray("new\r\n"));
        // The saved file ends up writable again, so the read-only mode did not survive the save.
        QVERIFY(QFileInfo(path).isWritable());
        QVERIFY(w.app.document().isSaved());
        QCOMPARE(w.app.window().titleLabel()->text(), QStringLiteral("ro"));
        // A successful save removes the autosave.
        QVERIFY(!QFile::exists(w.autosave()));
    }

    // Save on a document with no path opens a Save dialog and then behaves like Save As.
    void saveOfAnUntitledTextRunsSaveAs()
    {
        Window w;
        w.typed(QStringLiteral("hello world"));
        w.writeAutosave(QStringLiteral("hello world"));
        const QString path = w.fx.path(QStringLiteral("hello.txt"));
        w.fx.prompter.answerFile(path);
        w.run(cmd::save);
        const FileDialogRequest& dialog = w.fx.prompter.asked.constFirst().file;
        QCOMPARE(dialog.title, QStringLiteral("Save"));
        // The suggested name is the text's first word: "hello world" gives "hello".
        QCOMPARE(dialog.fileName, QStringLiteral("hello"));
        // The Save dialog's filter has three entries and a trailing '|': 1 text, 2 web page, 3
        // other format.
        QCOMPARE(dialog.filter,
                 QStringLiteral("Text Documents (*.txt)|*.txt|Web Pages Files(*.htm)|*.htm|Other Format(*.*)|*.*|"));
        QCOMPARE(dialog.filterIndex, 1);
        QCOMPARE(Window::bytesOf(path), QByteArray("hello world\r\n"));
        QCOMPARE(w.app.document().path(), path);
        QCOMPARE(w.app.window().titleLabel()->text(), QStringLiteral("hello"));
        QVERIFY(w.app.document().isSaved());
        QVERIFY(!QFile::exists(w.autosave()));
    }

    // Neither a cancelled dialog nor a web page export counts as saving the untitled document.
    void saveOfAnUntitledTextKeepsTheAutosaveUntilSaved_data()
    {
        QTest::addColumn<bool>("webPage");
        QTest::addRow("dialog cancelled") << false;
        QTest::addRow("exported as a web page") << true;
    }
    void saveOfAnUntitledTextKeepsTheAutosaveUntilSaved()
    {
        QFETCH(bool, webPage);
        Window w;
        w.typed(QStringLiteral("draft"));
        w.writeAutosave(QStringLiteral("draft"));
        if (webPage)
            w.fx.prompter.answerFile(w.fx.path(QStringLiteral("draft.htm")), 2);
        else
            w.fx.prompter.answerFile(QString());
        w.run(cmd::save);
        QVERIFY(!w.app.document().isSaved());
        QCOMPARE(w.app.document().path(), QString());
        // The autosave still holds the draft, because the document itself was not saved.
        QCOMPARE(ReadTextFile(w.autosave()), QStringLiteral("draft"));
    }

    void failedSaveLosesNothing_data() { addUnwritableRows(); }
    void failedSaveLosesNothing()
    {
        QFETCH(QString, kind);
        if (kind == QLatin1String("read-only folder") && geteuid() == 0)
            QSKIP("the superuser writes into read-only folders");
        Window w;
        const QString path = unwritablePath(w.fx, kind);
        w.app.document().setFile(path, TextFormat{});
        w.typed(QStringLiteral("precious"));
        w.writeAutosave(QStringLiteral("precious"));
        // Nothing is scripted: the error is the only message Save shows.
        w.run(cmd::save);
        const PromptRequest& m = w.fx.prompter.lastMessage();
        QVERIFY2(m.text.startsWith(QStringLiteral("Sorry, '") + path + QStringLiteral("' could not be saved.\r\n")),
                 qPrintable(m.text));
        // The second line must carry a reason longer than three characters. value(1) gives an
        // empty string, and fails the check, if the message has only one line.
        QVERIFY2(m.text.split(QStringLiteral("\r\n")).value(1).size() > 3, qPrintable(m.text));  // the reason
        QCOMPARE(m.title, QStringLiteral("Save"));
        QCOMPARE(m.icon, QMessageBox::Critical);
        QVERIFY(!w.app.document().isSaved());
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("precious"));
        QCOMPARE(ReadTextFile(w.autosave()), QStringLiteral("precious"));

        // Save As to such a place leaves the document where it was
        const QString before = w.fx.path(QStringLiteral("before.txt"));
        // A fresh path that is never written, bound to a modified document, so the Save As below
        // must leave it untouched.
        w.app.document().setFile(before, TextFormat{});
        w.app.document().markModified();
        w.fx.prompter.answerFile(path);
        // Only the read-only folder row has an existing doc.txt. Only then does Save As ask to
        // replace it, and only then is a Yes queued.
        if (QFile::exists(path))
            w.fx.prompter.answer(QMessageBox::Yes);  // replace it
        // Counted before Save As, so the check below sees a new message, not the one from the
        // first save.
        const qsizetype shown = w.fx.prompter.messages().size();
        w.run(cmd::saveAs);
        QVERIFY(w.fx.prompter.messages().size() > shown);
        QVERIFY(w.fx.prompter.lastMessage().text.contains(QStringLiteral("' could not be saved.")));
        // A failed Save As keeps the old path and the unsaved state.
        QCOMPARE(w.app.document().path(), before);
        QVERIFY(!w.app.document().isSaved());
        // Checked here as well as in the destructor, so a stray question fails at this point.
        QVERIFY(!w.fx.prompter.unexpected);
    }

    void textTooLargeIsNotSaved_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        // Each item is triggered by action name. The title shown with the warning differs per
        // item.
        QTest::addRow("mnusave") << "mnusave" << "Save Private";
        QTest::addRow("mnusaveas") << "mnusaveas" << "Save as";
    }
    void textTooLargeIsNotSaved()
    {
        QFETCH(QString, item);
        QFETCH(QString, title);
        Window w;
        w.app.document().setFile(w.file(QStringLiteral("doc.txt"), "old\r\n"), TextFormat{});
        // 1 + 16000 × 2 = 32001 characters once every '\n' counts as CR LF, one past the 32000
        // limit.
        w.typed(QString::fromLatin1(repeated('\n', 16000)).prepend(u'a'));  // 32001 characters as CR LF
        QVERIFY(w.app.editor()->Text().size() > 32000);
        w.fx.prompter.asked.clear();  // the editor's own warning at the size limit
        // Triggered directly by name, without refreshing the command state first.
        w.app.commands().action(item)->trigger();
        QCOMPARE(w.fx.prompter.messages(), QStringList{QStringLiteral("Sorry, Text is too large.")});
        QCOMPARE(w.fx.prompter.lastMessage().title, title);
        QCOMPARE(w.fx.prompter.lastMessage().icon, QMessageBox::Warning);
        // A refused save leaves the file's old bytes.
        QCOMPARE(Window::bytesOf(w.app.document().path()), QByteArray("old\r\n"));
    }

    // ---- Save As --------------------------------------------------------

    void saveAsAsksBeforeReplacing_data()
    {
        // The answer to the replace question and what other.txt holds afterwards.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("fileAfter");
        QTest::addRow("Yes replaces") << int(QMessageBox::Yes) << QByteArray("mine\r\n");
        QTest::addRow("No keeps") << int(QMessageBox::No) << QByteArray("theirs\r\n");
    }
    void saveAsAsksBeforeReplacing()
    {
        QFETCH(int, answer);
        QFETCH(QByteArray, fileAfter);
        Window w;
        const QString other = w.file(QStringLiteral("other.txt"), "theirs\r\n");
        w.typed(QStringLiteral("mine"));
        // The dialog answer comes first, then the answer to the replace question that follows it.
        w.fx.prompter.answerFile(other);
        w.fx.prompter.answer(QMessageBox::StandardButton(answer));
        w.run(cmd::saveAs);
        const PromptRequest& q = w.fx.prompter.lastMessage();
        // The question names the existing file by base name, "other".
        QCOMPARE(q.text, QStringLiteral("other already exist.\r\nDo you want to replace it?"));
        QCOMPARE(q.title, QStringLiteral("Save"));
        QCOMPARE(q.icon, QMessageBox::Critical);
        // No is the default, so a plain Enter keeps the existing file.
        QCOMPARE(q.defaultButton, QMessageBox::No);
        QCOMPARE(Window::bytesOf(other), fileAfter);
        const bool replaced = answer == QMessageBox::Yes;
        // With No, the untitled document gets no path and stays unsaved.
        QCOMPARE(w.app.document().path(), replaced ? other : QString());
        QCOMPARE(w.app.document().isSaved(), replaced);
    }

    // The typed name, the filter index chosen in the dialog, and the file name that must be
    // written.
    void saveAsNamesATextDocument_data()
    {
        QTest::addColumn<QString>("typedName");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("savedName");
        // Filter 1 without an extension adds ".txt". An extension that is typed is kept, and
        // filter 3 adds nothing.
        QTest::addRow("text filter, no extension") << "message" << 1 << "message.txt";
        QTest::addRow("text filter, an extension") << "message.log" << 1 << "message.log";
        QTest::addRow("other format, no extension") << "message" << 3 << "message";
    }
    // A name without an extension under the text filter becomes a .txt file, and
    // the document saved under its new name goes to the top of the recent files.
    void saveAsNamesATextDocument()
    {
        QFETCH(QString, typedName);
        QFETCH(int, filter);
        QFETCH(QString, savedName);
        Window w;
        // An older entry, which never exists on disk, so the check below shows the new name going
        // above it.
        w.app.recentFiles().add(w.fx.path(QStringLiteral("older.txt")));
        w.typed(QStringLiteral("hello"));
        w.fx.prompter.answerFile(w.fx.path(typedName), filter);
        w.run(cmd::saveAs);
        const QString saved = w.fx.path(savedName);
        QCOMPARE(w.app.document().path(), saved);
        QVERIFY(w.app.document().isSaved());
        QCOMPARE(ReadTextFile(saved), QStringLiteral("hello"));
        // value(0) gives an empty string if the list is empty, which fails the comparison.
        QCOMPARE(w.app.recentFiles().paths().value(0), saved);
        QCOMPARE(w.app.commands().action(cmd::recentFile1)->data().toString(), saved);
    }

    // Save As on a document that has a file suggests no name. Cancelling it leaves the document
    // where it was.
    void saveAsOfAnOpenDocumentOffersNoName()
    {
        Window w;
        w.app.document().setFile(w.file(QStringLiteral("doc.txt"), "old\r\n"), TextFormat{});
        w.typed(QStringLiteral("hello world"));
        w.fx.prompter.answerFile(QString());
        w.run(cmd::saveAs);
        QCOMPARE(w.fx.prompter.asked.constFirst().file.fileName, QString());
        QCOMPARE(w.app.document().path(), w.fx.path(QStringLiteral("doc.txt")));
    }

    // Whatever name is chosen under the web page filter, the written file ends in .htm.
    void saveAsWebPageExportsWithoutMovingTheDocument_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addRow("page.htm") << "page.htm" << "page.htm";
        // page.txt becomes page.htm, and the name without an extension gets ".htm" too.
        QTest::addRow("page.txt") << "page.txt" << "page.htm";
        QTest::addRow("page") << "page" << "page.htm";
    }
    void saveAsWebPageExportsWithoutMovingTheDocument()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        Window w;
        const QString doc = w.file(QStringLiteral("doc.txt"), "old\r\n");
        w.app.document().setFile(doc, TextFormat{});
        // The title is set by hand, so the check after the export shows that the export did not
        // change it.
        w.app.window().titleLabel()->setText(QStringLiteral("doc"));
        // The private flag must survive the export unchanged.
        w.app.document().setPrivate(true);
        const QString text = QString::fromUtf8("Tom & Jerry <3\r\n\u0645\u0631\u062D\u0628\u0627");
        w.typed(text);
        w.fx.prompter.answerFile(w.fx.path(chosen), 2);
        w.run(cmd::saveAs);
        // The page is BuildWebPage's output with a closing CR LF, written as UTF-8.
        QCOMPARE(Window::bytesOf(w.fx.path(written)), (BuildWebPage(text) + QStringLiteral("\r\n")).toUtf8());
        // The & and < are escaped, and the text's CR LF becomes <br/>.
        QVERIFY(Window::bytesOf(w.fx.path(written)).contains("Tom &amp; Jerry &lt;3<br/>"));
        QCOMPARE(w.app.document().path(), doc);
        QCOMPARE(w.app.window().titleLabel()->text(), QStringLiteral("doc"));
        // The export does not count as saving the document.
        QVERIFY(!w.app.document().isSaved());
        QVERIFY(w.app.document().isPrivate());  // still the same document
        // The document's own file is not written.
        QCOMPARE(Window::bytesOf(doc), QByteArray("old\r\n"));
    }

    // ---- Save selection -------------------------------------------------

    void saveSelectionWritesOnlyTheSelection()
    {
        Window w;
        w.app.document().setFile(w.file(QStringLiteral("doc.txt"), "x\r\n"), TextFormat{});
        // Two spaces after "keep", so index 6 is the 's' of "second".
        w.typed(QStringLiteral("keep  second part here"));
        w.app.editor()->SetSelStart(6);
        // Indices 6 to 16 select "second part".
        w.app.editor()->SetSelLength(11);
        const QString path = w.fx.path(QStringLiteral("sel.txt"));
        w.fx.prompter.answerFile(path);
        w.run(cmd::saveSelection);
        const FileDialogRequest& dialog = w.fx.prompter.asked.constFirst().file;
        QCOMPARE(dialog.title, QStringLiteral("Save select"));
        // The suggested name is the selection's first word.
        QCOMPARE(dialog.fileName, QStringLiteral("second"));
        QCOMPARE(dialog.filter, QStringLiteral("Text Documents (*.txt)|*.txt|Other Format|*.*"));
        // Only the selection is written, with a closing CR LF.
        QCOMPARE(Window::bytesOf(path), QByteArray("second part\r\n"));
        QCOMPARE(w.app.document().path(), w.fx.path(QStringLiteral("doc.txt")));
        // The document keeps its path and unsaved state. Saving a selection saves nothing of the
        // document.
        QVERIFY(!w.app.document().isSaved());
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("keep  second part here"));
    }

    void saveSelectionOfSpacesAsksNothing()
    {
        Window w;
        w.typed(QStringLiteral("a    b"));
        w.app.editor()->SetSelStart(1);
        // Indices 1 to 4 of "a    b" are the four spaces.
        w.app.editor()->SetSelLength(4);
        w.run(cmd::saveSelection);
        // A selection of spaces only is not written and opens no dialog.
        QVERIFY(w.fx.prompter.asked.isEmpty());
    }

    // ---- Insert text file -----------------------------------------------

    // The inserted file lends its text only: the open document stays the one a save writes.
    void insertTextFileKeepsTheDocument_data()
    {
        QTest::addColumn<bool>("privateDocument");
        QTest::addRow("plain document") << false;
        QTest::addRow("private document") << true;
    }
    void insertTextFileKeepsTheDocument()
    {
        QFETCH(bool, privateDocument);
        Window w;
        const QString doc = w.file(QStringLiteral("doc.txt"), "first\r\n");
        // Opened through the command, so the document starts bound to doc.txt and saved.
        w.fx.prompter.answerFile(doc);
        w.run(cmd::open);
        QCOMPARE(w.app.document().path(), doc);
        QVERIFY(w.app.document().isSaved());
        w.app.document().setPrivate(privateDocument);
        w.app.editor()->SetSelStart(0);  // the caret is not where the file goes
        // A leading and a trailing line end. The trailing one is dropped on insert, just as on
        // open.
        const QString ins = w.file(QStringLiteral("ins.txt"), "\r\nsecond\r\n");
        w.fx.prompter.answerFile(ins);
        w.run(cmd::insertTextFile);
        // Request 0 was the open dialog, so request 1 is the insert dialog.
        QCOMPARE(w.fx.prompter.asked.at(1).file.title, QStringLiteral("Insert file"));
        // The content goes after "first" even though the caret was at 0.
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("first\r\nsecond"));
        // The caret ends after the inserted text.
        QCOMPARE(w.app.editor()->SelStart(), w.app.editor()->Text().size());
        QCOMPARE(w.app.document().path(), doc);
        QCOMPARE(w.app.document().isPrivate(), privateDocument);
        QVERIFY(!w.app.document().isSaved());
        // The title label changes only on the controller's tick.
        w.app.controller().tick();
        QCOMPARE(w.app.window().titleLabel()->text(), QStringLiteral("doc (Modified)"));

        // (a private document is written by its own command, not by this save)
        if (!privateDocument) {
            w.run(cmd::save);
            QCOMPARE(Window::bytesOf(doc), QByteArray("first\r\nsecond\r\n"));
            QVERIFY(w.app.document().isSaved());
        }
        // The inserted file itself is never written.
        QCOMPARE(Window::bytesOf(ins), QByteArray("\r\nsecond\r\n"));
    }

    void insertingAnEmptyFileLeavesTheDocumentSaved()
    {
        Window w;
        const QString doc = w.file(QStringLiteral("doc.txt"), "first\r\n");
        // Loaded without any dialog, so the insert dialog is the only request.
        LoadDocument(w.app.controller(), doc, false);
        w.fx.prompter.answerFile(w.file(QStringLiteral("empty.txt"), ""));
        w.run(cmd::insertTextFile);
        // Inserting an empty file changes nothing, so the document stays saved.
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("first"));
        QCOMPARE(w.app.document().path(), doc);
        QVERIFY(w.app.document().isSaved());
    }

    // The limit covers the editor text plus the file: 31990 + 10 = 32000 is allowed, and 31991 +
    // 10 = 32001 is refused.
    void insertTextFileRespectsTheSizeLimit_data()
    {
        QTest::addColumn<int>("fileBytes");
        QTest::addColumn<bool>("inserted");
        QTest::addRow("31990 bytes + 10 characters") << 31990 << true;
        QTest::addRow("31991 bytes + 10 characters") << 31991 << false;
    }
    void insertTextFileRespectsTheSizeLimit()
    {
        QFETCH(int, fileBytes);
        QFETCH(bool, inserted);
        Window w;
        // Ten characters in an untitled document.
        w.typed(QStringLiteral("0123456789"));
        const QString ins = w.file(QStringLiteral("ins.txt"), repeated('z', fileBytes));
        w.fx.prompter.answerFile(ins);
        w.run(cmd::insertTextFile);
        if (inserted) {
            // the text reaches the size limit; the editor warns about its size
            QCOMPARE(w.fx.prompter.messages(), QStringList{QStringLiteral("Sorry, Text is too large.")});
            // The combined text is exactly at the 32000 limit.
            QCOMPARE(w.app.editor()->Text().size(), 32000);
            QCOMPARE(w.app.document().path(), QString());
        } else {
            // A refused insert names the file by base name, with the command's title.
            QCOMPARE(w.fx.prompter.messages(), QStringList{QStringLiteral("Sorry, 'ins' is too large.")});
            QCOMPARE(w.fx.prompter.lastMessage().title, QStringLiteral("Insert file"));
            QCOMPARE(w.app.editor()->Text(), QStringLiteral("0123456789"));
            QCOMPARE(w.app.document().path(), QString());
        }
    }

    // ---- Drops ----------------------------------------------------------

    void droppedTextReplacesTheSelection()
    {
        // Marked saved, so the drop's change of state can be seen below.
        Window w;
        w.app.editor()->SetText(QStringLiteral("hello world"));
        w.app.document().markSaved();
        w.app.editor()->SetSelStart(6);
        // Indices 6 to 10 select "world", which the dropped text replaces.
        w.app.editor()->SetSelLength(5);
        DropOnEditor(w.app.controller(), QStringLiteral("there"), {});
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("hello there"));
        QVERIFY(!w.app.document().isSaved());
    }

    void droppedTextTooLargeIsRefused()
    {
        Window w;
        w.app.editor()->SetText(QStringLiteral("keep"));
        // Even when the warning is answered Ok, the text is not inserted.
        w.fx.prompter.answer(QMessageBox::Ok);
        DropOnEditor(w.app.controller(), QString(32001, u'x'), {});
        QCOMPARE(w.fx.prompter.lastMessage().text, QStringLiteral("Sorry, Text is too large."));
        QCOMPARE(w.fx.prompter.lastMessage().title, QStringLiteral("Drag text"));
        // The warning offers Ok and Cancel.
        QCOMPARE(w.fx.prompter.lastMessage().buttons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("keep"));
    }

    // Dropping the file the document already shows is ignored, even though the text has unsaved
    // edits.
    void droppingTheOwnFileDoesNothing()
    {
        Window w;
        const QString doc = w.file(QStringLiteral("doc.txt"), "other content\r\n");
        w.app.document().setFile(doc, TextFormat{});
        w.typed(QStringLiteral("edited"));
        DropOnEditor(w.app.controller(), QString(), {doc});
        QVERIFY(w.fx.prompter.asked.isEmpty());
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("edited"));
        QVERIFY(!w.app.document().isSaved());
    }

    void droppedTextFileOpensInAnEmptyEditor()
    {
        Window w;
        // An upper-case ".TXT" extension still counts as a text file.
        const QString notes = w.file(QStringLiteral("notes.TXT"), "my notes\r\n");
        // A text of spaces only: it counts as empty for the insert question but not as unchanged,
        // so the save question comes first.
        w.app.editor()->SetText(QStringLiteral("   "));  // blank, but not the saved empty text
        w.fx.prompter.answer(QMessageBox::No);       // save changes?
        // The path is wrapped in double quotes, as some sources send it. It must still be found.
        DropOnEditor(w.app.controller(), QString(), {u'"' + notes + u'"'});
        // Only the save question is asked. The blank editor skips the insert-or-open question.
        QCOMPARE(w.fx.prompter.messages(), QStringList{QStringLiteral("Do you want to save changes?")});
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("my notes"));
        QCOMPARE(w.app.document().path(), notes);
        QVERIFY(w.app.document().isSaved());
        QCOMPARE(w.app.window().titleLabel()->text(), QStringLiteral("notes"));
        // A file opened by dropping it is added to the recent files.
        QVERIFY(w.app.recentFiles().contains(notes));
    }

    void droppedOtherFileOffersItsPath_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("inserted");
        QTest::addRow("Yes") << int(QMessageBox::Yes) << true;
        QTest::addRow("No") << int(QMessageBox::No) << false;
    }
    void droppedOtherFileOffersItsPath()
    {
        QFETCH(int, answer);
        QFETCH(bool, inserted);
        Window w;
        // A file that is not treated as text, so the drop offers its path instead of its content.
        const QString image = w.file(QStringLiteral("image.png"), "\x89PNG");
        w.app.editor()->SetText(QStringLiteral("see "));
        // The caret goes to the end, so an inserted path follows "see ".
        w.app.editor()->moveCursor(QTextCursor::End);
        w.app.document().markSaved();
        w.fx.prompter.answer(QMessageBox::StandardButton(answer));
        DropOnEditor(w.app.controller(), QString(), {image});
        const PromptRequest& q = w.fx.prompter.lastMessage();
        QCOMPARE(q.text, QStringLiteral("Drag file.\r\nInsert dragged file path?"));
        QCOMPARE(q.title, QStringLiteral("Drag file"));
        QCOMPARE(q.icon, QMessageBox::Question);
        QCOMPARE(q.defaultButton, QMessageBox::No);
        // Yes inserts the file's full path at the caret.
        QCOMPARE(w.app.editor()->Text(), inserted ? QStringLiteral("see ") + image : QStringLiteral("see "));
        QCOMPARE(w.app.document().isSaved(), !inserted);
        // Dropping another file never binds the document to it.
        QCOMPARE(w.app.document().path(), QString());
    }

    void droppedLargeTextFileOffersItsPath_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("inserted");
        QTest::addRow("Yes") << int(QMessageBox::Yes) << true;
        QTest::addRow("No") << int(QMessageBox::No) << false;
    }
    void droppedLargeTextFileOffersItsPath()
    {
        QFETCH(int, answer);
        QFETCH(bool, inserted);
        Window w;
        // One byte over the limit: the drop offers the path instead of loading the text.
        const QString big = w.file(QStringLiteral("big.txt"), repeated('b', 32001));
        w.fx.prompter.answer(QMessageBox::StandardButton(answer));
        DropOnEditor(w.app.controller(), QString(), {big});
        QCOMPARE(w.fx.prompter.lastMessage().text, QStringLiteral("Text file is too large.\r\nInsert dragged file path?"));
        QCOMPARE(w.fx.prompter.lastMessage().icon, QMessageBox::Warning);
        // The editor started empty, so Yes leaves it holding exactly the path.
        QCOMPARE(w.app.editor()->Text(), inserted ? big : QString());
        QCOMPARE(w.app.document().path(), QString());
    }

    // A .log file is treated as a text file: the drop asks whether to insert its content or open
    // it.
    void droppedTextFileOnTextAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opened");
        // The caret at index 6 lies between the brackets of "mine []", so Yes gives "mine
        // [dropped]".
        QTest::addRow("Yes inserts the content") << int(QMessageBox::Yes) << "mine [dropped]" << false;
        QTest::addRow("No opens the file") << int(QMessageBox::No) << "dropped" << true;
        QTest::addRow("Cancel does nothing") << int(QMessageBox::Cancel) << "mine []" << false;
    }
    void droppedTextFileOnTextAsks()
    {
        QFETCH(int, answer);
        QFETCH(QString, text);
        QFETCH(bool, opened);
        Window w;
        // The trailing line end is dropped on insert and on open alike, giving "dropped".
        const QString dropped = w.file(QStringLiteral("drop.log"), "dropped\r\n");
        w.app.editor()->SetText(QStringLiteral("mine []"));
        w.app.document().markSaved();
        // The caret is placed between the brackets.
        w.app.editor()->SetSelStart(6);
        w.fx.prompter.answer(QMessageBox::StandardButton(answer));
        DropOnEditor(w.app.controller(), QString(), {dropped});
        const PromptRequest& q = w.fx.prompter.asked.constFirst().message;
        QCOMPARE(q.text, QStringLiteral("Drag text file.\r\nInsert text content of dragged file?\r\n"
                                        "Press 'NO' to open it for editing."));
        QCOMPARE(q.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // One request only. The text was saved, so No opens the file without a save question.
        QCOMPARE(w.fx.prompter.asked.size(), 1);
        QCOMPARE(w.app.editor()->Text(), text);
        QCOMPARE(w.app.document().path(), opened ? dropped : QString());
        // Only the inserted content leaves the document unsaved. Opening the file leaves a saved
        // document, and Cancel changes nothing.
        QCOMPARE(w.app.document().isSaved(), answer != QMessageBox::Yes);
    }

    // A real drop event, as a file manager sends it: a text/uri-list (with the
    // URIs as plain text too).
    void fileManagerDropOpensTheFile()
    {
        Window w;
        const QString notes = w.file(QStringLiteral("notes.txt"), "from disk\r\n");
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(notes)});
        data.setText(QUrl::fromLocalFile(notes).toString());
        // A scroll area's drag and drop events go to its viewport, not to the editor widget.
        QWidget* target = w.app.editor()->viewport();

        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        // A drop is only delivered to a target that accepted the drag enter.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        QVERIFY(drop.isAccepted());
        // QTRY_COMPARE processes events until the path matches or a timeout expires, so an open
        // that finishes after the drop event returns is still seen.
        QTRY_COMPARE(w.app.document().path(), notes);
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("from disk"));
        // The editor was empty and saved, so the file opens without any question.
        QVERIFY(w.fx.prompter.asked.isEmpty());
    }

    void plainTextDropReachesTheHandler()
    {
        Window w;
        w.app.editor()->SetText(QStringLiteral("a"));
        // The caret goes to the end, so the drop appends after "a".
        w.app.editor()->moveCursor(QTextCursor::End);
        QMimeData data;
        data.setText(QStringLiteral("bc"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.app.editor()->viewport(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.app.editor()->viewport(), &drop);
        // "a" plus "bc" gives "abc". As with the file drop, the result may only appear after
        // events are processed.
        QTRY_COMPARE(w.app.editor()->Text(), QStringLiteral("abc"));
        // Text that arrives through a drop leaves the document unsaved.
        QVERIFY(!w.app.document().isSaved());
    }

    void lockedEditorRefusesDrops()
    {
        Window w;
        w.app.editor()->SetLocked(true);
        QMimeData data;
        data.setText(QStringLiteral("x"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w.app.editor()->viewport(), &enter);
        // A locked editor turns the drag away at the enter event.
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The drop is sent anyway, to show that it inserts nothing even when it reaches the
        // editor.
        QCoreApplication::sendEvent(w.app.editor()->viewport(), &drop);
        // Lets any deferred drop handling run before the check.
        QCoreApplication::processEvents();
        QCOMPARE(w.app.editor()->Text(), QString());
    }
};

QTEST_MAIN(TestDocumentCommands)
#include "tst_documentcommands.moc"
