// Cut, Copy, Paste in their variants, Delete, Delete Similar, Save Memory Text
// and Clear Memory: the editor and the clipboard after each.
#include "support/AppFixture.h"
#include "support/ScratchMount.h"

#include "ui/commands/CommandIds.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>

namespace {

// Fixture for command tests that sets the editor text, the selection and the memory text in one
// call before a command runs.
struct Editor : AppFixture {
    // The text with [selStart, selStart + selLength) selected, the clipboard holding memory.
    bool prepare(const QString& memory, const QString& text, int selStart, int selLength)
    {
        app.editor()->SetText(text);
        app.editor()->SetSelStart(selStart);
        app.editor()->SetSelLength(selLength);
        // The clipboard result is held in ok so that refreshCommandState still runs even when the
        // clipboard wait fails.
        const bool ok = setClipboard(app, memory);
        // Refreshing after both the selection and the clipboard change lets each command's enabled
        // state match them; the memory-mark rows with no memory text depend on the commands being
        // disabled.
        app.controller().refreshCommandState();
        return ok;
    }
    QString text() const { return app.editor()->Text(); }
    // Reads QClipboard directly rather than the controller's copy, so the checks see what the
    // system clipboard holds.
    static QString memory() { return QApplication::clipboard()->text(); }
};

CommandId commandNamed(const QString& name)
{
    static const QHash<QString, CommandId> ids{
        {"copy", cmd::copy},         {"copyPure", cmd::copyPure},         {"copyPlus", cmd::copyPlus},
        {"cut", cmd::cut},           {"cutPure", cmd::cutPure},           {"cutPlus", cmd::cutPlus},
        {"paste", cmd::paste},       {"pastePure", cmd::pastePure},       {"pasteWithout", cmd::pasteWithout},
        {"pasteLetters", cmd::pasteLetters}, {"pasteNumbers", cmd::pasteNumbers},
        {"delete", cmd::deleteSelection},    {"deleteSimilar", cmd::deleteSimilar},
    };
    // QHash::value returns cmd::copy for an unknown name, so a misspelt name in a data row would
    // run Copy.
    return ids.value(name, cmd::copy);
}

// A path that cannot be written, whoever runs the test.
QString unwritablePath(GuiFixture& fx, const QString& kind, std::unique_ptr<ScratchMount>& mount)
{
    if (kind == QLatin1String("folder vanished"))
        return fx.path(QStringLiteral("gone/memory.txt"));
    if (kind == QLatin1String("folder is a file")) {
        // A plain file named plain stands where the folder should be, so plain/memory.txt has a
        // file as its parent.
        fx.writeBytes(QStringLiteral("plain"), "x");
        return fx.path(QStringLiteral("plain/memory.txt"));
    }
    // Any other kind mounts a 64 KB scratch file system at ro; when it cannot be made read-only,
    // the empty path returned tells the caller to skip.
    mount = std::make_unique<ScratchMount>(fx.path(QStringLiteral("ro")), "size=64k");
    if (!mount->makeReadOnly())
        return QString();
    return fx.path(QStringLiteral("ro/memory.txt"));
}

} // namespace

class TestMemoryCommands : public QObject {
    Q_OBJECT
private slots:
    void copyAndCut_data();
    void copyAndCut();
    void paste_data();
    void paste();
    void deleteSimilar_data();
    void deleteSimilar();
    void clearMemory_data();
    void clearMemory();
    void saveMemoryText();
    void saveMemoryTextAsksBeforeReplacing();
    void saveMemoryTextReportsAFailedWrite_data();
    void saveMemoryTextReportsAFailedWrite();
    void saveMemoryTextRefusesTooLarge();
    void memoryMarkButtons_data();
    void memoryMarkButtons();
};

void TestMemoryCommands::copyAndCut_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("memory");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("memoryAfter");
    QTest::addColumn<QString>("textAfter");
    // An empty title means the command must report nothing; otherwise it names the title of the
    // too-large warning.
    QTest::addColumn<QString>("refusedTitle");

    QTest::addRow("copy the selection") << "copy" << "old" << "abc def" << 4 << 3 << "def" << "abc def" << "";
    // With nothing selected, Copy still replaces the memory text, leaving it empty instead of
    // keeping old.
    QTest::addRow("copy with nothing selected empties the memory") << "copy" << "old" << "abc" << 1 << 0 << ""
                                                                  << "abc" << "";
    QTest::addRow("copy keeps spaces and line breaks") << "copy" << "" << "a\r\n b " << 1 << 5 << "\r\n b "
                                                       << "a\r\n b " << "";
    // The selection from 1 for 6 is two spaces, hi and two spaces; the trimmed hi becomes the
    // memory text.
    QTest::addRow("copy pure trims spaces") << "copyPure" << "" << "x  hi  y" << 1 << 6 << "hi" << "x  hi  y" << "";
    QTest::addRow("copy plus appends without a separator") << "copyPlus" << "abc" << "def" << 0 << 3 << "abcdef"
                                                           << "def" << "";
    // 31990 characters plus the 10 copied make 32000, which is still accepted.
    QTest::addRow("copy plus at the limit") << "copyPlus" << QString(31990, u'm') << "0123456789" << 0 << 10
                                            << QString(31990, u'm') + "0123456789" << "0123456789" << "";
    // One more character makes 32001, so the memory text stays as it was and a warning titled Copy
    // is shown.
    QTest::addRow("copy plus over the limit refused") << "copyPlus" << QString(31990, u'm') << "0123456789!" << 0 << 11
                                                      << QString(31990, u'm') << "0123456789!" << "Copy";
    QTest::addRow("cut") << "cut" << "" << "abc def" << 3 << 4 << " def" << "abc" << "";
    // The whole selection, two spaces, b and two spaces, leaves the text, giving ac, while only
    // the trimmed b goes to memory.
    QTest::addRow("cut pure") << "cutPure" << "" << "a  b  c" << 1 << 5 << "b" << "ac" << "";
    QTest::addRow("cut plus") << "cutPlus" << "abc" << "xdefy" << 1 << 3 << "abcdef" << "xy" << "";
    // 31995 + 9 = 32004 is over the limit, so the cut is refused entirely and the selected text
    // stays in the editor.
    QTest::addRow("cut plus over the limit keeps the selection")
        << "cutPlus" << QString(31995, u'm') << "keep this" << 0 << 9 << QString(31995, u'm') << "keep this" << "Copy";
    // Delete removes the selection from 3 for 4, space and def, without touching the memory text.
    QTest::addRow("delete") << "delete" << "mem" << "abc def" << 3 << 4 << "mem" << "abc" << "";
    // The selection from 5 for 5 is the word after the space, so it becomes the memory text and
    // the first word with its space remains.
    QTest::addRow("Arabic cut") << "cut" << "" << "\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645" << 5 << 5
                                << "\u0639\u0644\u064A\u0643\u0645" << "\u0633\u0644\u0627\u0645 " << "";
}

void TestMemoryCommands::copyAndCut()
{
    QFETCH(QString, command);
    QFETCH(QString, memory);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, memoryAfter);
    QFETCH(QString, textAfter);
    QFETCH(QString, refusedTitle);
    Editor e;
    QVERIFY(e.prepare(memory, text, selStart, selLength));
    e.app.commands().run(commandNamed(command));
    QCOMPARE(e.memory(), memoryAfter);
    QCOMPARE(e.text(), textAfter);
    if (refusedTitle.isEmpty()) {
        QCOMPARE(e.fx.prompter.messages(), QStringList());
    } else {
        QCOMPARE(e.fx.prompter.messages(), QStringList{"Sorry, Memory text is too large."});
        QCOMPARE(e.fx.prompter.lastMessage().title, refusedTitle);
        QCOMPARE(e.fx.prompter.lastMessage().icon, QMessageBox::Warning);
    }
}

void TestMemoryCommands::paste_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("memory");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("refusedTitle");

    QTest::addRow("paste at the caret") << "paste" << "abc" << "xy" << 1 << 0 << "xabcy" << "";
    // The three selected digits are replaced by abc, between x and y.
    QTest::addRow("paste over the selection") << "paste" << "abc" << "x123y" << 1 << 3 << "xabcy" << "";
    QTest::addRow("paste keeps line breaks") << "paste" << "1\r\n2" << "" << 0 << 0 << "1\r\n2" << "";
    // Only the outer spaces are trimmed; the inner space survives, so the brackets get a b.
    QTest::addRow("paste pure trims spaces") << "pastePure" << "  a b  " << "[]" << 1 << 0 << "[a b]" << "";
    // Every occurrence of the selected a is removed from the memory text a-b-a, and -b- then
    // replaces that selection.
    QTest::addRow("paste without: a-b-a without a") << "pasteWithout" << "a-b-a" << "[a]" << 1 << 1 << "[-b-]" << "";
    // Digits and punctuation are dropped but spaces stay: removing 123, and ! from Salam 123, ok!
    // leaves Salam, two spaces, then ok.
    QTest::addRow("paste letters") << "pasteLetters" << "Salam 123, ok!" << "" << 0 << 0 << "Salam  ok" << "";
    // Keeping only digits and spaces leaves the space after Salam, then 123, then the space before
    // ok.
    QTest::addRow("paste numbers") << "pasteNumbers" << "Salam 123, ok!" << "" << 0 << 0 << " 123 " << "";
    // 31990 + 16 - 5 = 32001
    QTest::addRow("paste 16 over 5 of 31990 refused") << "paste" << QString(16, u'm') << QString(31990, u't') << 10 << 5
                                                      << QString(31990, u't') << "Paste";
    // 31990 + 15 - 5 = 32000, so the paste goes through: 10 t, then 15 m, then the remaining 31990
    // - 10 - 5 = 31975 t.
    QTest::addRow("paste 15 over 5 of 31990 accepted")
        << "paste" << QString(15, u'm') << QString(31990, u't') << 10 << 5
        << QString(10, u't') + QString(15, u'm') + QString(31975, u't') << "";
    // A memory text over the limit is refused before any filtering, even though the target text is
    // a single character.
    QTest::addRow("paste without: memory over the limit") << "pasteWithout" << QString(32001, u'm') << "x" << 0 << 1
                                                          << "x" << "Paste";
    QTest::addRow("paste letters: memory over the limit") << "pasteLetters" << QString(32001, u'm') << "" << 0 << 0
                                                          << "" << "Paste";
    // Paste Numbers reports the same refusal under the title Velotra instead of Paste.
    QTest::addRow("paste numbers: memory over the limit") << "pasteNumbers" << QString(32001, u'1') << "" << 0 << 0
                                                          << "" << "Velotra";
    // The filters have no size check of their own on the text; the editor's
    // limit still holds: the paste is refused whole, never cut.
    QTest::addRow("paste pure past the editor's limit") << "pastePure" << QString(20, u'm') << QString(31990, u't')
                                                        << 0 << 0 << QString(31990, u't') << "Paste";
    // 31990 + 20 = 32010 is past the limit once the 20 letters are inserted, so the text stays
    // unchanged.
    QTest::addRow("paste letters past the editor's limit") << "pasteLetters" << QString(20, u'm')
                                                           << QString(31990, u't') << 0 << 0 << QString(31990, u't')
                                                           << "Paste";
}

void TestMemoryCommands::paste()
{
    QFETCH(QString, command);
    QFETCH(QString, memory);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, textAfter);
    QFETCH(QString, refusedTitle);
    Editor e;
    QVERIFY(e.prepare(memory, text, selStart, selLength));
    e.app.commands().run(commandNamed(command));
    // Comparing the lengths first gives a short failure message before the full comparison of
    // texts up to 32000 characters long.
    QCOMPARE(e.text().size(), textAfter.size());
    QCOMPARE(e.text(), textAfter);
    // No paste variant changes the memory text, whether or not the paste was refused.
    QCOMPARE(e.memory(), memory);
    if (refusedTitle.isEmpty()) {
        // a text of 32000 characters is told of by the editor, not refused
        QVERIFY(!e.fx.prompter.messages().contains(QStringLiteral("Sorry, Memory text is too large.")));
    } else {
        // Otherwise exactly one warning is shown, under the row's title.
        QCOMPARE(e.fx.prompter.messages(), QStringList{"Sorry, Memory text is too large."});
        QCOMPARE(e.fx.prompter.lastMessage().title, refusedTitle);
    }
}

void TestMemoryCommands::deleteSimilar_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("textAfter");
    // The selected the is also removed inside there and other, leaving re and or; the spaces
    // around removed words stay.
    QTest::addRow("the, also inside other words") << "there the other, the end" << 6 << 3 << "re  or,  end";
    // All three ab go, including the two before the selection, leaving only the two spaces that
    // separated them.
    QTest::addRow("before the caret too") << "ab ab ab" << 6 << 2 << "  ";
    // Only the lower-case the matches, so The and THE stay, with both spaces left between them.
    QTest::addRow("case-sensitive") << "The the THE" << 4 << 3 << "The  THE";
    // The selection is the first CR LF; both line breaks are removed, so the three letters join
    // up.
    QTest::addRow("a line break") << "a\r\nb\r\nc" << 1 << 2 << "abc";
    QTest::addRow("nothing selected leaves the text") << "abc" << 1 << 0 << "abc";
}

void TestMemoryCommands::deleteSimilar()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, textAfter);
    Editor e;
    QVERIFY(e.prepare(QStringLiteral("memory"), text, selStart, selLength));
    e.app.commands().run(cmd::deleteSimilar);
    QCOMPARE(e.text(), textAfter);
    // Delete Similar never touches the memory text.
    QCOMPARE(e.memory(), QStringLiteral("memory"));
}

void TestMemoryCommands::clearMemory_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("memoryAfter");
    // Each row queues one answer to the clear question; the Esc row uses Cancel for Escape.
    QTest::addRow("Yes clears") << "menu" << int(QMessageBox::Yes) << "";
    QTest::addRow("No keeps") << "menu" << int(QMessageBox::No) << "kept";
    QTest::addRow("Esc keeps") << "menu" << int(QMessageBox::Cancel) << "kept";
    QTest::addRow("tray item, Yes clears") << "tray" << int(QMessageBox::Yes) << "";
}

void TestMemoryCommands::clearMemory()
{
    QFETCH(QString, command);
    QFETCH(int, answer);
    QFETCH(QString, memoryAfter);
    Editor e;
    QVERIFY(e.prepare(QStringLiteral("kept"), QStringLiteral("text"), 0, 0));
    e.fx.prompter.answer(QMessageBox::StandardButton(answer));
    // The menu command and the tray command are checked to ask the same question and to have the
    // same effect.
    e.app.commands().run(command == QLatin1String("tray") ? cmd::trayDeleteMemory : cmd::clearMemory);
    const PromptRequest& asked = e.fx.prompter.lastMessage();
    QCOMPARE(asked.text, QStringLiteral("Do you want to delete memory text?"));
    QCOMPARE(asked.title, QStringLiteral("Memory"));
    // No is the default button, so pressing Enter on the question keeps the memory text.
    QCOMPARE(asked.defaultButton, QMessageBox::No);
    QCOMPARE(e.memory(), memoryAfter);
    QCOMPARE(e.text(), QStringLiteral("text"));
    // the main window's mirror and the mark follow
    QVERIFY(QTest::qWaitFor([&] { return e.app.controller().clipboardText() == memoryAfter; }, 2000));
    // tick() runs the controller's periodic update; isVisibleTo is relative to the main window, so
    // the mark's state can be read even though that window is not shown.
    e.app.controller().tick();
    QCOMPARE(e.app.window().memoryMark()->isVisibleTo(&e.app.window()), !memoryAfter.isEmpty());
}

// The memory text and a CR LF, as a text document; the editor's document untouched.
void TestMemoryCommands::saveMemoryText()
{
    Editor e;
    const QString memory = QStringLiteral("line one\r\n\u0633\u0644\u0627\u0645");
    QVERIFY(e.prepare(memory, QStringLiteral("editor text"), 0, 0));
    const QString path = e.fx.path(QStringLiteral("memory.txt"));
    // Queues the path the save dialog will return, so no real dialog opens.
    e.fx.prompter.answerFile(path);
    e.app.commands().run(cmd::saveMemoryText);
    // The dialog is the only prompt; the file does not exist yet, so no replace question is asked.
    QCOMPARE(e.fx.prompter.asked.size(), 1);
    QCOMPARE(e.fx.prompter.asked.first().kind, QStringLiteral("save"));
    const FileDialogRequest& dialog = e.fx.prompter.asked.first().file;
    QCOMPARE(dialog.title, QStringLiteral("Memory"));
    // The filter pairs a description with a pattern, separated by |, for text documents and for
    // any file.
    QCOMPARE(dialog.filter, QStringLiteral("Text Documents (*.txt)|*.txt|Other Format|*.*"));
    QCOMPARE(e.fx.readBytes(QStringLiteral("memory.txt")), TextFileBytes(memory));
    // The bytes end with the text's last character followed by CR LF, so the line end is added
    // after the memory text.
    QVERIFY(e.fx.readBytes(QStringLiteral("memory.txt")).endsWith("\xD9\x85\r\n"));
    // Reading the file back gives the memory text without that added line end.
    QCOMPARE(ReadTextFile(path), memory);
    // Saving the memory text does not give the editor's document a name or a path.
    QVERIFY(e.app.document().isUntitled());
    QCOMPARE(e.text(), QStringLiteral("editor text"));
}

void TestMemoryCommands::saveMemoryTextAsksBeforeReplacing()
{
    Editor e;
    QVERIFY(e.prepare(QStringLiteral("new"), QString(), 0, 0));
    const QString path = e.fx.writeBytes(QStringLiteral("old.txt"), "old\r\n");
    e.fx.prompter.answerFile(path);
    e.fx.prompter.answer(QMessageBox::No);
    // Starts from the tray command; the second attempt uses the menu command, so both paths are
    // shown to ask before replacing.
    e.app.commands().run(cmd::traySaveMemory);
    // The question names the file by its base name, old, without the folder or the extension.
    QCOMPARE(e.fx.prompter.lastMessage().text, QStringLiteral("old already exist.\r\nDo you want to replace it?"));
    QCOMPARE(e.fx.prompter.lastMessage().defaultButton, QMessageBox::No);
    // Answering No leaves the existing file untouched, byte for byte.
    QCOMPARE(e.fx.readBytes(QStringLiteral("old.txt")), QByteArray("old\r\n"));

    e.fx.prompter.answerFile(path);
    e.fx.prompter.answer(QMessageBox::Yes);
    e.app.commands().run(cmd::saveMemoryText);
    // After Yes, the file holds the new memory text followed by CR LF.
    QCOMPARE(e.fx.readBytes(QStringLiteral("old.txt")), QByteArray("new\r\n"));
}

void TestMemoryCommands::saveMemoryTextReportsAFailedWrite_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addRow("folder vanished") << "folder vanished";
    QTest::addRow("folder is a file") << "folder is a file";
    QTest::addRow("read-only file system") << "read-only file system";
}

void TestMemoryCommands::saveMemoryTextReportsAFailedWrite()
{
    QFETCH(QString, kind);
    Editor e;
    // Declared here so that a mount made by unwritablePath lasts until this test returns.
    std::unique_ptr<ScratchMount> mount;
    const QString path = unwritablePath(e.fx, kind, mount);
    if (path.isEmpty())
        QSKIP("a read-only file system needs a tmpfs mount, which only root may make");
    QVERIFY(e.prepare(QStringLiteral("memory"), QString(), 0, 0));
    e.fx.prompter.answerFile(path);
    e.app.commands().run(cmd::saveMemoryText);
    const PromptRequest& told = e.fx.prompter.lastMessage();
    QVERIFY2(told.text.startsWith(QStringLiteral("Sorry, '") + path + QStringLiteral("' could not be saved.\r\n")),
             qPrintable(told.text));
    QVERIFY2(told.text.size() > path.size() + 30, "the reason is missing");
    // A failed write is reported as a critical message that gives the path and then a reason.
    QCOMPARE(told.icon, QMessageBox::Critical);
    // A failed write leaves no file behind at the chosen path.
    QVERIFY(!QFile::exists(path));
}

void TestMemoryCommands::saveMemoryTextRefusesTooLarge()
{
    Editor e;
    // A 32001-character memory text is one over the limit, so Save refuses it before asking for a
    // file.
    QVERIFY(e.prepare(QString(32001, u'm'), QString(), 0, 0));
    e.app.commands().run(cmd::saveMemoryText);
    QCOMPARE(e.fx.prompter.messages(), QStringList{"Sorry, Memory text is too large."});
    QCOMPARE(e.fx.prompter.lastMessage().title, QStringLiteral("Save"));
    QCOMPARE(e.fx.prompter.asked.size(), 1);  // no file dialog
}

// The right button on the memory mark clears, any other saves; with no
// memory text both commands are disabled and the press beeps.
void TestMemoryCommands::memoryMarkButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("memory");
    QTest::addColumn<QString>("asked");
    QTest::addRow("left saves") << int(Qt::LeftButton) << "m" << "open dialog";
    QTest::addRow("middle saves") << int(Qt::MiddleButton) << "m" << "open dialog";
    QTest::addRow("right clears") << int(Qt::RightButton) << "m" << "Do you want to delete memory text?";
    QTest::addRow("left without memory beeps") << int(Qt::LeftButton) << "" << "";
    QTest::addRow("right without memory beeps") << int(Qt::RightButton) << "" << "";
}

void TestMemoryCommands::memoryMarkButtons()
{
    QFETCH(int, button);
    QFETCH(QString, memory);
    QFETCH(QString, asked);
    Editor e;
    QVERIFY(e.prepare(memory, QStringLiteral("t"), 0, 0));
    // Each row queues only the answer its click is expected to use, and the check at the end shows
    // it was used.
    if (asked == QLatin1String("open dialog"))
        e.fx.prompter.answerFile(QString());  // cancelled
    else if (!asked.isEmpty())
        e.fx.prompter.answer(QMessageBox::No);
    QLabel* mark = e.app.window().memoryMark();
    // The press is built by hand with its local point and matching global point; sendEvent
    // delivers it synchronously, so the checks can follow immediately.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), mark->mapToGlobal(QPointF(2, 2)),
                      Qt::MouseButton(button), Qt::MouseButton(button), Qt::NoModifier);
    QApplication::sendEvent(mark, &press);
    if (asked.isEmpty()) {
        // With no memory text, the press beeps once and opens neither a dialog nor a question.
        QCOMPARE(e.fx.prompter.beeps, 1);
        QVERIFY(e.fx.prompter.asked.isEmpty());
    } else if (asked == QLatin1String("open dialog")) {
        QCOMPARE(e.fx.prompter.asked.size(), 1);
        QCOMPARE(e.fx.prompter.asked.first().kind, QStringLiteral("save"));
    } else {
        QCOMPARE(e.fx.prompter.messages(), QStringList{asked});
    }
    // Every queued answer has been used, so a click that opened the wrong prompt, or none at all,
    // fails here.
    QCOMPARE(e.fx.prompter.pending(), 0);
}

QTEST_MAIN(TestMemoryCommands)
#include "tst_memorycommands.moc"
