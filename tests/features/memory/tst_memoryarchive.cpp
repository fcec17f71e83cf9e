// The Memory Archive: what it collects from the clipboard, and its window.
#include "support/AppFixture.h"

#include "features/memory/MemoryArchive.h"
#include "ui/commands/CommandIds.h"
#include "ui/widgets/LabelButton.h"

#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>

namespace {

// The archive starts from the memory text of the moment the program starts:
// empty here, whatever an earlier test left on the clipboard.
struct EmptyClipboard {
    // Constructing this base clears the system clipboard, so each test starts with no memory text
    // whatever an earlier test copied.
    EmptyClipboard()
    {
        QApplication::clipboard()->clear();
        // The loop polls until the clipboard reads empty or 2000 ms pass, because the clear may
        // not be seen at once; the wait's result is not checked, so a slow clear still lets the
        // fixture go on.
        QTest::qWaitFor([] { return QApplication::clipboard()->text().isEmpty(); }, 2000);
    }
};

// EmptyClipboard is listed before AppFixture, and C++ constructs bases in the order they are
// declared, so the clipboard is already empty when the program inside AppFixture starts and its
// archive begins with no entries.
struct Archive : EmptyClipboard, AppFixture {
    // Looks the archive window up by the object name Form11 among the main window's children;
    // every test dereferences the result directly, so that window must exist as soon as the
    // program does.
    MemoryArchive* archive() { return app.window().findChild<MemoryArchive*>(QStringLiteral("Form11")); }
    // Returns whether the program saw the new text, which each test wraps in QVERIFY so that a
    // copy the program never noticed fails the test at that point.
    bool copy(const QString& text) { return setClipboard(app, text); }
    // Casts the int back to Qt::Key so callers can pass Qt::Key_* values with an optional
    // modifier, which defaults to none.
    void key(QWidget* to, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(to, Qt::Key(key), mods); }
};

// Sets the clipboard to text with a password manager's hint and waits until it is there.
bool copySecret(Application& app, const QString& text, const QByteArray& hint)
{
    // The clipboard takes ownership of the QMimeData passed to setMimeData, so the object is
    // allocated with new and never deleted here.
    auto* data = new QMimeData;
    data->setText(text);
    // Text and hint are set on one object, so the program receives them together in a single
    // clipboard change rather than seeing the text first without its hint.
    data->setData(QStringLiteral("x-kde-passwordManagerHint"), hint);
    QApplication::clipboard()->setMimeData(data);
    // Waits on the controller's own copy of the clipboard text rather than on QClipboard, so a
    // true result means the program has handled the change, not merely that the system clipboard
    // holds it.
    return QTest::qWaitFor([&] { return app.controller().clipboardText() == text; }, 2000);
}

} // namespace

// QtTest runs each private slot as a test; a slot named x_data adds rows, and x then runs once for
// each row and reads that row's columns with QFETCH.
class TestMemoryArchive : public QObject {
    Q_OBJECT
private slots:
    void collects_data();
    void collects();
    void keepsTheNewestFifty();
    void passwordManagerSecretsAreNotKept_data();
    void passwordManagerSecretsAreNotKept();
    void emptyArchiveShowsAMessage();
    void deleteAsksOnlyForTheMemoryText_data();
    void deleteAsksOnlyForTheMemoryText();
    void deleteAll_data();
    void deleteAll();
    void copyAndSend();
    void sendDoesNothingWhileLocked();
    void f6InTheListDiscardsTheArchive();
    void viewerAndToolTip();
};

void TestMemoryArchive::collects_data()
{
    // Each row lists the texts copied in order and the archive entries expected afterwards, oldest
    // first.
    QTest::addColumn<QStringList>("copied");
    QTest::addColumn<QStringList>("entries");
    // A text that differs from a kept entry only in letter case counts as already kept, so HELLO
    // after hello adds no second entry.
    QTest::addRow("hello then HELLO") << QStringList{"hello", "HELLO"} << QStringList{"hello"};
    // A repeated text keeps its first place rather than moving to the end, so the list stays
    // hello, world and is not reordered to world, hello.
    QTest::addRow("hello, world, hello") << QStringList{"hello", "world", "hello"} << QStringList{"hello", "world"};
    // The empty copies happen after the archive starts, so this row checks that an empty clipboard
    // is never added at any point, not only at start-up.
    QTest::addRow("empty clipboard adds nothing") << QStringList{"", "a", ""} << QStringList{"a"};
    QTest::addRow("oldest first, not sorted") << QStringList{"b", "a", "c"} << QStringList{"b", "a", "c"};
    // Texts that differ only in CR LF against LF are two distinct entries, each kept exactly as
    // copied.
    QTest::addRow("line breaks kept") << QStringList{"one\r\ntwo", "one\ntwo"} << QStringList{"one\r\ntwo", "one\ntwo"};
    QTest::addRow("Arabic") << QStringList{"\u0633\u0644\u0627\u0645"} << QStringList{"\u0633\u0644\u0627\u0645"};
}

void TestMemoryArchive::collects()
{
    QFETCH(QStringList, copied);
    QFETCH(QStringList, entries);
    Archive a;
    for (const QString& text : copied)
        QVERIFY(a.copy(text));
    QCOMPARE(a.archive()->entries(), entries);
    // The expected selection is the last entry in the list, not the last text copied: for hello,
    // world, hello the copy that ends the row is hello, but world is expected selected.
    QCOMPARE(a.archive()->selectedEntry(), entries.last());
}

void TestMemoryArchive::keepsTheNewestFifty()
{
    Archive a;
    // Copying 53 distinct texts into an archive that holds 50 makes exactly three of them fall
    // out.
    for (int i = 1; i <= 53; ++i)
        QVERIFY(a.copy(QStringLiteral("text %1").arg(i)));
    const QStringList entries = a.archive()->entries();
    QCOMPARE(entries.size(), 50);
    // With 53 copies and room for 50, texts 1 to 3 are dropped, so 53 - 50 + 1 = 4 is the oldest
    // number kept.
    QCOMPARE(entries.first(), QStringLiteral("text 4"));
    QCOMPARE(entries.last(), QStringLiteral("text 53"));
    QCOMPARE(a.archive()->selectedEntry(), QStringLiteral("text 53"));
    // a text that fell out is new again
    QVERIFY(a.copy(QStringLiteral("text 1")));
    QCOMPARE(a.archive()->entries().last(), QStringLiteral("text 1"));
    // Adding text 1 as the 51st entry pushes out the oldest, text 4, so text 5 becomes the first
    // entry.
    QCOMPARE(a.archive()->entries().first(), QStringLiteral("text 5"));
}

void TestMemoryArchive::passwordManagerSecretsAreNotKept_data()
{
    QTest::addColumn<QByteArray>("hint");
    QTest::addColumn<bool>("kept");
    // Only the hint's value decides: the secret value, with or without a trailing line end, keeps
    // the text out, while any other value such as public lets it in.
    QTest::addRow("secret") << QByteArray("secret") << false;
    QTest::addRow("secret with a line end") << QByteArray("secret\n") << false;
    QTest::addRow("another hint") << QByteArray("public") << true;
}

void TestMemoryArchive::passwordManagerSecretsAreNotKept()
{
    QFETCH(QByteArray, hint);
    QFETCH(bool, kept);
    Archive a;
    QVERIFY(a.copy(QStringLiteral("before")));
    QVERIFY(copySecret(a.app, QStringLiteral("hunter2"), hint));
    QVERIFY(a.copy(QStringLiteral("after")));
    // When the secret is refused, the texts on either side of it still become neighbouring
    // entries, with no gap left in between.
    const QStringList expected = kept ? QStringList{"before", "hunter2", "after"} : QStringList{"before", "after"};
    QCOMPARE(a.archive()->entries(), expected);
    // the Memory Archive command, which starts it again from the memory text, does not take it either
    QVERIFY(copySecret(a.app, QStringLiteral("s3cret"), hint));
    // Discarding empties the archive, so the command that follows has to rebuild it from the
    // current memory text, which is the hinted s3cret.
    a.archive()->discard();
    a.app.commands().run(cmd::memoryArchive);
    if (kept) {
        QCOMPARE(a.archive()->entries(), QStringList{"s3cret"});
    } else {
        // A refused secret leaves the rebuilt archive empty, so the command reports that instead
        // of opening the window.
        QCOMPARE(a.fx.prompter.messages(), QStringList{"Memory Archive is empty"});
        QVERIFY(a.archive()->entries().isEmpty());
    }
    // The window was opened by the command in the kept case; it is hidden here so the test ends
    // with it closed.
    a.archive()->hide();
}

void TestMemoryArchive::emptyArchiveShowsAMessage()
{
    Archive a;
    QVERIFY(a.archive()->entries().isEmpty());
    // The clipboard was emptied before the program started, so the archive has nothing to show and
    // the command only reports that.
    a.app.commands().run(cmd::memoryArchive);
    QCOMPARE(a.fx.prompter.messages(), QStringList{"Memory Archive is empty"});
    QCOMPARE(a.fx.prompter.lastMessage().title, QStringLiteral("Memory"));
    QCOMPARE(a.fx.prompter.lastMessage().icon, QMessageBox::Information);
    // The window stays hidden after an empty report, so the message is the command's entire reply.
    QVERIFY(!a.archive()->isVisible());

    QVERIFY(a.copy(QStringLiteral("now")));
    // The tray command opens the same window; with now collected, the archive has one entry and
    // shows itself instead of reporting.
    a.app.commands().run(cmd::trayMemoryArchive);
    QVERIFY(a.archive()->isVisible());
    // The leading space is part of the title the window is expected to carry.
    QCOMPARE(a.archive()->windowTitle(), QStringLiteral(" Memory Archive"));
    // The message count is still one, so the tray command showed the window without asking or
    // reporting anything.
    QCOMPARE(a.fx.prompter.messages().size(), 1);
}

void TestMemoryArchive::deleteAsksOnlyForTheMemoryText_data()
{
    QTest::addColumn<int>("row");
    // An answer of -1 marks a row in which no question may be asked, so no answer is queued for
    // it.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("memory");
    // Row 0 holds first, while the memory text is second, so deleting it needs no confirmation and
    // the clipboard keeps second.
    QTest::addRow("another entry, no question") << 0 << -1 << QStringList{"second"} << "second";
    // Row 1 holds second, the current memory text, so its deletion asks first; OK removes the
    // entry and also empties the clipboard.
    QTest::addRow("the memory text, OK clears it") << 1 << int(QMessageBox::Ok) << QStringList{"first"} << "";
    QTest::addRow("the memory text, Cancel keeps it") << 1 << int(QMessageBox::Cancel) << QStringList{"first", "second"}
                                                      << "second";
}

void TestMemoryArchive::deleteAsksOnlyForTheMemoryText()
{
    QFETCH(int, row);
    QFETCH(int, answer);
    QFETCH(QStringList, entries);
    QFETCH(QString, memory);
    Archive a;
    QVERIFY(a.copy(QStringLiteral("first")));
    QVERIFY(a.copy(QStringLiteral("second")));
    a.archive()->list()->setCurrentRow(row);
    // The answer is queued before the key press because the question is shown while the Delete key
    // is being handled.
    if (answer >= 0)
        a.fx.prompter.answer(QMessageBox::StandardButton(answer));
    a.key(a.archive()->list(), Qt::Key_Delete);
    if (answer >= 0) {
        QCOMPARE(a.fx.prompter.lastMessage().text, QStringLiteral("You will Clear Memory text!"));
        QCOMPARE(a.fx.prompter.lastMessage().title, QStringLiteral("Memory Archive - Clear Memory"));
    } else {
        QVERIFY(a.fx.prompter.asked.isEmpty());
    }
    // Waits for the controller's copy of the clipboard before comparing, since the clipboard may
    // be cleared only after the key press returns.
    QVERIFY(QTest::qWaitFor([&] { return a.app.controller().clipboardText() == memory; }, 2000));
    QCOMPARE(a.archive()->entries(), entries);
    QCOMPARE(QApplication::clipboard()->text(), memory);
}

void TestMemoryArchive::deleteAll_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("emptied");
    QTest::addRow("OK") << int(QMessageBox::Ok) << true;
    QTest::addRow("Cancel") << int(QMessageBox::Cancel) << false;
}

void TestMemoryArchive::deleteAll()
{
    QFETCH(int, answer);
    QFETCH(bool, emptied);
    Archive a;
    QVERIFY(a.copy(QStringLiteral("one")));
    QVERIFY(a.copy(QStringLiteral("two")));
    a.app.commands().run(cmd::memoryArchive);
    QVERIFY(a.archive()->isVisible());
    a.fx.prompter.answer(QMessageBox::StandardButton(answer));
    // Shift+Delete asks to delete every entry, unlike plain Delete, which acts on the current row
    // only.
    a.key(a.archive()->list(), Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(a.fx.prompter.lastMessage().text, QStringLiteral("You will delete all text!"));
    QCOMPARE(a.archive()->entries().isEmpty(), emptied);
    // Emptying the archive also hides its window, so the window stays visible exactly when Cancel
    // kept the entries.
    QCOMPARE(a.archive()->isVisible(), !emptied);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("two"));  // the memory text stays
    // Hides the window in the Cancel case, where it is still open.
    a.archive()->hide();
}

void TestMemoryArchive::copyAndSend()
{
    Archive a;
    QVERIFY(a.copy(QStringLiteral("alpha")));
    QVERIFY(a.copy(QStringLiteral("beta")));
    // The selection runs from 1 for 5 characters, exactly [sel], so a send replaces the bracketed
    // part and keeps x and y.
    a.app.editor()->SetText(QStringLiteral("x[sel]y"));
    a.app.editor()->SetSelStart(1);
    a.app.editor()->SetSelLength(5);
    a.archive()->list()->setCurrentRow(0);
    a.archive()->button(QStringLiteral("Label5"))->click();  // Copy
    QVERIFY(QTest::qWaitFor([&] { return a.app.controller().clipboardText() == QLatin1String("alpha"); }, 2000));
    // Copying alpha back to the clipboard adds no entry, because alpha is already kept, which
    // leaves the list unchanged.
    QCOMPARE(a.archive()->entries(), (QStringList{"alpha", "beta"}));
    a.archive()->list()->setCurrentRow(1);
    // Shift+F6 sends the current row, beta, over the editor's selection: x, then beta, then y
    // gives xbetay.
    a.key(a.archive()->list(), Qt::Key_F6, Qt::ShiftModifier);  // Send
    QCOMPARE(a.app.editor()->Text(), QStringLiteral("xbetay"));
    // Neither Copy nor Send asks anything or reports anything.
    QCOMPARE(a.fx.prompter.asked.size(), 0);
}

void TestMemoryArchive::sendDoesNothingWhileLocked()
{
    Archive a;
    QVERIFY(a.copy(QStringLiteral("entry")));
    a.app.editor()->SetText(QStringLiteral("text"));
    // The lock command toggles: running it once locks the program, and running it again unlocks
    // it, as the isLocked checks confirm.
    a.app.commands().run(cmd::lock);
    QVERIFY(a.app.isLocked());
    // Label3 sends the current entry; while locked the click is expected to leave the editor's
    // text as it was.
    a.archive()->button(QStringLiteral("Label3"))->click();
    QCOMPARE(a.app.editor()->Text(), QStringLiteral("text"));
    a.app.commands().run(cmd::lock);
    QVERIFY(!a.app.isLocked());
    a.archive()->button(QStringLiteral("Label3"))->click();
    // After unlocking, the entry goes in at position 0, in front of text, giving entrytext.
    QCOMPARE(a.app.editor()->Text(), QStringLiteral("entrytext"));
}

// F6 in the list discards the archive and stops collecting; the next Memory
// Archive command starts it again from the memory text.
void TestMemoryArchive::f6InTheListDiscardsTheArchive()
{
    Archive a;
    QVERIFY(a.copy(QStringLiteral("one")));
    QVERIFY(a.copy(QStringLiteral("two")));
    a.app.commands().run(cmd::memoryArchive);
    // F6 is sent to the list itself; sent to the window it only hides it, as the end of this test
    // shows.
    a.key(a.archive()->list(), Qt::Key_F6);
    QVERIFY(!a.archive()->isVisible());
    QVERIFY(a.archive()->entries().isEmpty());
    QVERIFY(a.copy(QStringLiteral("three")));
    QVERIFY(a.copy(QStringLiteral("four")));
    // Copies made after a discard are not collected, so three and four leave the archive empty.
    QVERIFY(a.archive()->entries().isEmpty());
    a.app.commands().run(cmd::memoryArchive);
    // The rebuild starts from the memory text alone, so three, which was copied while collection
    // was stopped, is never recovered.
    QCOMPARE(a.archive()->entries(), QStringList{"four"});
    QVERIFY(a.copy(QStringLiteral("five")));
    // Collection resumes after the rebuild, so five is added after four.
    QCOMPARE(a.archive()->entries(), (QStringList{"four", "five"}));
    // F6 on the window itself only hides it
    a.key(a.archive(), Qt::Key_F6);
    QVERIFY(!a.archive()->isVisible());
    // Hiding the window this way leaves both entries in place.
    QCOMPARE(a.archive()->entries().size(), 2);
}

void TestMemoryArchive::viewerAndToolTip()
{
    Archive a;
    for (const char* text : {"a", "b", "hello"})
        QVERIFY(a.copy(QString::fromLatin1(text)));
    MemoryArchive* archive = a.archive();
    QVERIFY(archive->viewer()->isHidden());
    // Ctrl+F2 on the list opens the viewer, which shows the current entry; that is hello, the
    // newest of the three.
    a.key(archive->list(), Qt::Key_F2, Qt::ControlModifier);
    QVERIFY(!archive->viewer()->isHidden());
    QCOMPARE(archive->viewer()->toPlainText(), QStringLiteral("hello"));
    // The viewer is laid out to the right of the list, so its left edge lies beyond the list's
    // width.
    QVERIFY(archive->list()->width() < archive->viewer()->x());
    archive->list()->setCurrentRow(0);
    // Changing the current row updates the viewer's text at once.
    QCOMPARE(archive->viewer()->toPlainText(), QStringLiteral("a"));
    // Ctrl+F2 pressed on the viewer closes it again and also clears its text.
    a.key(archive->viewer(), Qt::Key_F2, Qt::ControlModifier);
    QVERIFY(archive->viewer()->isHidden());
    QVERIFY(archive->viewer()->toPlainText().isEmpty());
    // The tooltip is rebuilt explicitly before it is read; it gives the entry count and then the
    // current entry, a on row 0.
    archive->updateListToolTip();
    QCOMPARE(archive->list()->toolTip(), QStringLiteral(" 3 Entry, a"));
}

QTEST_MAIN(TestMemoryArchive)
#include "tst_memoryarchive.moc"
