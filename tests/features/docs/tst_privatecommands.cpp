// Save Private, Open Private, the private re-save of Save and the pass-phrase
// dialog, with the dialog answered by the scripted prompter.
#include "support/AppFixture.h"

#include "core/document/PrivateDocument.h"
#include "features/docs/PasswordDialog.h"
#include "ui/widgets/LabelButton.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QRandomGenerator>

namespace {

// Drives the private save and open commands through a full application fixture, answering every
// file dialog, question and pass-phrase dialog from a queue of scripted answers. Each test then
// checks the prompts asked, the bytes on disk, the document state and the autosave copy. Window's
// helpers queue answers in the order a command asks for them, refresh command state and trigger
// the action, and scriptedAsPlanned confirms the queue was used up with nothing unexpected asked.
// Prompts build up in prompter.asked across commands, so indices continue from one command to the
// next within a test. kCompanionEnd is the fixed tail of the companion note that Save Private
// writes beside a file, and the last test drives the pass-phrase dialog widget directly.
const QString kCompanionEnd = QStringLiteral(" text file\r\nhttps://www.kestrum.com/velotra.htm\r\n");

// Test window over AppFixture; each test builds its own, so prompts, files and autosave start
// fresh.
struct Window : AppFixture {
    ~Window()
    {
        // Only logs a warning, so a test that stops early still reports an unused or unexpected
        // scripted answer.
        if (fx.prompter.unexpected || fx.prompter.pending() != 0)
            qWarning("a scripted answer was missing or left over");
    }
    bool scriptedAsPlanned() const { return !fx.prompter.unexpected && fx.prompter.pending() == 0; }
    // Command state is refreshed first because a QAction that is still disabled ignores trigger(),
    // and the command would silently not run.
    void run(CommandId id)
    {
        app.controller().refreshCommandState();
        app.commands().action(id)->trigger();
    }
    // Saves the editor text privately as name with the pass phrase.
    QString savePrivate(const QString& name, const QString& passPhrase)
    {
        // The answers are queued in the order Save Private asks: the file dialog first, then the
        // pass-phrase dialog.
        const QString path = fx.path(name);
        fx.prompter.answerFile(path);
        fx.prompter.answerText(passPhrase);
        run(cmd::savePrivate);
        return path;
    }
    void openPrivate(const QString& path, const QString& passPhrase)
    {
        fx.prompter.answerFile(path);
        fx.prompter.answerText(passPhrase);
        run(cmd::openPrivate);
    }
    // Gives an empty string when no autosave file exists, so a test can compare the text directly
    // without a separate existence check.
    QString autosaveText() { return QFile::exists(autosave()) ? ReadAutosaveFile(autosave()) : QString(); }
    // Gives "<missing>" for an unreadable file, so a comparison against expected bytes, even empty
    // ones, fails instead of passing.
    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Accepts bytes that end in CR LF with every byte before those two in 100..199. For example,
    // "x\r\n" passes since 'x' is 120, and "OLD, plain\r\n" fails at 'O', which is 79. A bare
    // "\r\n" also passes because the loop never runs.
    static bool isPrivateBody(const QByteArray& bytes)
    {
        if (!bytes.endsWith("\r\n"))
            return false;
        for (qsizetype i = 0; i + 2 < bytes.size(); ++i)
            if (uchar(bytes.at(i)) < 100 || uchar(bytes.at(i)) > 199)
                return false;
        return true;
    }
};

} // namespace

// Qt Test case; each private slot is one test, and a slot with a _data twin runs once per row.
class TestPrivateCommands : public QObject {
    Q_OBJECT

private slots:
    void saveThenOpen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("passPhrase");
        // suggested is the file name the Save Private dialog offers; each row expects it to be the
        // first word of the text, kept as typed.
        QTest::addColumn<QString>("suggested");
        QTest::addRow("English lines") << "Dear Sam,\r\nsee you at 10." << "secret" << "Dear";
        QTest::addRow("Arabic with marks") << "\u0645\u064E\u0631\u0652\u062D\u064E\u0628\u064B\u0627 \u0628\u0643\u0645"
                                           << "\u0633\u0631" << "\u0645\u064E\u0631\u0652\u062D\u064E\u0628\u064B\u0627";
        QTest::addRow("one character, eight-character pass phrase") << "Z" << "12345678" << "Z";
        QTest::addRow("one lower-case character, not capitalised on opening") << "z" << "p" << "z";
    }
    void saveThenOpen()
    {
        QFETCH(QString, text);
        QFETCH(QString, passPhrase);
        QFETCH(QString, suggested);
        Window w;
        w.app.editor()->SetText(QStringLiteral("-"));  // not the first letter of a new text any more
        w.app.editor()->SetText(text);
        QVERIFY(!w.autosaveText().isEmpty());  // unsaved, so kept safe
        const QString path = w.savePrivate(QStringLiteral("doc.txt"), passPhrase);

        // asked[0] is the file dialog and asked[1] the pass-phrase dialog; the size check of 2
        // shows nothing else was asked.
        const FileDialogRequest& dialog = w.fx.prompter.asked.at(0).file;
        QCOMPARE(dialog.title, QStringLiteral("Save Private"));
        QCOMPARE(dialog.filter, QStringLiteral("Private Text Documents (*.txt)|*.txt"));
        QCOMPARE(dialog.filterIndex, 1);
        QCOMPARE(dialog.fileName, suggested);
        QCOMPARE(w.fx.prompter.asked.at(1).kind, QStringLiteral("dialog"));
        QCOMPARE(w.fx.prompter.asked.at(1).message.title, QStringLiteral(" Password"));
        QCOMPARE(w.fx.prompter.asked.at(1).prompt, QStringLiteral("Enter Password:"));
        QCOMPARE(w.fx.prompter.asked.size(), 2);

        const QByteArray bytes = Window::bytesOf(path);
        QVERIFY(Window::isPrivateBody(bytes));
        // Comparing with the encoder's own output requires encoding to give the same bytes for the
        // same text and pass phrase.
        QCOMPARE(bytes, PrivateFileBytes(*EncodePrivate(text, passPhrase)));
        // The companion note is named after the saved file's base name with " Read me" added, and
        // it names that base name.
        QCOMPARE(Window::bytesOf(w.fx.path(QStringLiteral("doc Read me.txt"))),
                 "Download Velotra to read doc" + kCompanionEnd.toLatin1());
        QVERIFY(w.app.document().isPrivate());
        QVERIFY(w.app.document().isSaved());
        QCOMPARE(w.app.document().path(), path);
        QVERIFY(!QFile::exists(w.autosave()));  // the plain copy goes with the save
        // The title label only follows the document after a controller tick.
        w.app.controller().tick();
        QCOMPARE(w.app.window().titleLabel()->text(), QStringLiteral("doc"));

        // No answer is queued, because closing a saved document asks nothing; scriptedAsPlanned at
        // the end would catch any extra prompt.
        w.run(cmd::newClose);
        QCOMPARE(w.app.editor()->Text(), QString());
        QVERIFY(!w.app.document().isPrivate());

        w.openPrivate(path, passPhrase);
        // Indices 2 and 3 follow the two prompts of the save, since asked is never cleared between
        // commands.
        QCOMPARE(w.fx.prompter.asked.at(2).file.title, QStringLiteral("Open Private"));
        QCOMPARE(w.fx.prompter.asked.at(2).file.filter, QStringLiteral("Private Text Documents (*.txt)|*.txt"));
        QCOMPARE(w.fx.prompter.asked.at(3).kind, QStringLiteral("dialog"));
        QCOMPARE(w.app.editor()->Text(), text);
        QCOMPARE(w.app.document().path(), path);
        QVERIFY(w.app.document().isPrivate());
        QVERIFY(w.app.document().isSaved());
        QVERIFY(!QFile::exists(w.autosave()));  // opening is not typing: no plain copy
        QVERIFY(w.fx.prompter.messages().isEmpty());
        w.app.controller().tick();
        QCOMPARE(w.app.window().titleLabel()->text(), QStringLiteral("doc"));
        QVERIFY(w.scriptedAsPlanned());
    }

    // Open Private of anything that is not a file written with this pass phrase.
    void openRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("cancel");
        QTest::addRow("wrong pass phrase") << PrivateFileBytes(*EncodePrivate(QStringLiteral("hello"), QStringLiteral("ab")))
                                           << false;
        QTest::addRow("dialog cancelled") << PrivateFileBytes(*EncodePrivate(QStringLiteral("hello"), QStringLiteral("aa")))
                                          << true;
        QTest::addRow("plain text file") << QByteArray("hello world\r\n") << false;
        QTest::addRow("empty file") << QByteArray() << false;
        QTest::addRow("one body character") << QByteArray("x\r\n") << false;
        QTest::addRow("NUL bytes") << QByteArray(100, '\0') << false;
        QTest::addRow("UTF-16 text") << QByteArray("\xFF\xFEh\0i\0", 6) << false;
    }
    void openRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, cancel);
        Window w;
        w.app.editor()->SetText(QStringLiteral("old text"));
        // Queued first because opening over the unsaved "old text" asks whether to save it before
        // any file dialog appears.
        w.fx.prompter.answer(QMessageBox::No);  // do not save the old text
        const QString path = w.fx.writeBytes(QStringLiteral("p.txt"), bytes);
        w.fx.prompter.answerFile(path);
        if (cancel)
            w.fx.prompter.answerCancel();
        else
            w.fx.prompter.answerText(QStringLiteral("aa"));
        w.run(cmd::openPrivate);
        // Every row, malformed files and a cancelled dialog alike, ends in the same message.
        QCOMPARE(w.fx.prompter.lastMessage().text, QStringLiteral("Incorrect password!"));
        QCOMPARE(w.fx.prompter.lastMessage().title, QStringLiteral("Password"));
        QCOMPARE(w.fx.prompter.lastMessage().icon, QMessageBox::Critical);
        // The old text is gone even though the open failed: the refusal leaves a new, empty,
        // untitled document.
        QCOMPARE(w.app.editor()->Text(), QString());
        QVERIFY(w.app.document().isUntitled());
        QVERIFY(!w.app.document().isPrivate());
        QVERIFY(w.app.document().isSaved());
        QVERIFY(!QFile::exists(w.autosave()));
        QCOMPARE(Window::bytesOf(path), bytes);  // never written to
        QVERIFY(w.scriptedAsPlanned());
    }

    // Random bytes of any size up to the limit: a message or a (garbled) text, never a crash.
    void openRandomBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // A fixed seed keeps the rows the same on every run.
        QRandomGenerator random(7);
        for (int n : {1, 2, 3, 100, 5000, 32000}) {
            QByteArray any(n, '\0'), body(n, '\0');
            for (qsizetype i = 0; i < n; ++i) {
                any[i] = char(random.bounded(256));
                // body bytes stay inside 100..199, the range isPrivateBody accepts.
                body[i] = char(100 + random.bounded(100));
            }
            QTest::addRow("%d random bytes", n) << any;
            QTest::addRow("%d random bytes of the body range", n) << body;
            // Only this row has the full shape of a private file at the largest size, with the
            // body range and a trailing CR LF.
            if (n == 32000)
                QTest::addRow("32000 random bytes of the body range and CR LF") << body + "\r\n";
        }
    }
    void openRandomBytes()
    {
        QFETCH(QByteArray, bytes);
        Window w;
        const QString path = w.fx.writeBytes(QStringLiteral("r.txt"), bytes);
        w.openPrivate(path, QStringLiteral("A"));
        // No message means the bytes decoded: the document then takes the path and turns private,
        // with text no longer than the byte count plus one.
        if (w.fx.prompter.messages().isEmpty()) {
            QVERIFY(w.app.document().isPrivate());
            QCOMPARE(w.app.document().path(), path);
            QVERIFY(w.app.editor()->Text().size() <= bytes.size() + 1);
        } else {
            QCOMPARE(w.fx.prompter.messages(), QStringList{QStringLiteral("Incorrect password!")});
            QVERIFY(w.app.document().isUntitled());
        }
        QVERIFY(w.scriptedAsPlanned());
    }

    void openTooLarge_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Each row is over the 32000-byte body limit, with or without a line end.
        QTest::addRow("32001 body bytes and CR LF") << QByteArray(32001, 'x') + "\r\n";
        QTest::addRow("32001 bytes without a line end") << QByteArray(32001, 'x');
        QTest::addRow("5 MB") << QByteArray(5 * 1024 * 1024, 'x');
    }
    void openTooLarge()
    {
        QFETCH(QByteArray, bytes);
        Window w;
        const QString path = w.fx.writeBytes(QStringLiteral("big.txt"), bytes);
        // Only the file answer is queued: the size is refused before the pass phrase is asked, and
        // scriptedAsPlanned would flag a pass-phrase prompt.
        w.fx.prompter.answerFile(path);
        w.run(cmd::openPrivate);
        QCOMPARE(w.fx.prompter.messages().size(), 1);
        QVERIFY(w.fx.prompter.lastMessage().text.startsWith(QStringLiteral("Sorry, 'big")));
        QCOMPARE(w.fx.prompter.lastMessage().title, QStringLiteral("Open Private"));
        QVERIFY(w.scriptedAsPlanned());  // no pass phrase asked
    }

    void openPrivateCancelledKeepsTheDocument()
    {
        Window w;
        w.app.editor()->SetText(QStringLiteral("keep me"));
        const QString path = w.savePrivate(QStringLiteral("k.txt"), QStringLiteral("pw"));
        // An empty path is how the scripted prompter answers a cancelled file dialog.
        w.fx.prompter.answerFile(QString());
        w.run(cmd::openPrivate);
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("keep me"));
        QCOMPARE(w.app.document().path(), path);
        QVERIFY(w.app.document().isPrivate());  // a later Save still writes it privately
        QVERIFY(w.scriptedAsPlanned());
    }

    void saveRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QStringList>("messages");
        const QString refused = QStringLiteral("Refused password!");
        QTest::addRow("dialog cancelled") << "text" << true << QStringList{refused};
        // Answers an empty string, so the pass phrase itself is refused.
        QTest::addRow("empty pass phrase") << "text" << false << QStringList{refused};
        // 21,334 characters give a body of 32,001
        QTest::addRow("body over 32000") << QString(21334, u'a') << false
                                         << QStringList{QStringLiteral("Sorry, Text is too large."), refused};
    }
    void saveRefused()
    {
        QFETCH(QString, text);
        QFETCH(bool, cancel);
        QFETCH(QStringList, messages);
        Window w;
        w.app.editor()->SetText(text);
        w.fx.prompter.answerFile(w.fx.path(QStringLiteral("s.txt")));
        if (cancel)
            w.fx.prompter.answerCancel();
        else
            w.fx.prompter.answerText(text.size() > 100 ? QStringLiteral("p") : QString());
        w.run(cmd::savePrivate);
        QCOMPARE(w.fx.prompter.messages(), messages);
        QCOMPARE(w.fx.prompter.lastMessage().title, QStringLiteral("Password"));
        QCOMPARE(w.fx.prompter.lastMessage().icon, QMessageBox::Critical);
        // A refused save writes neither the document nor its companion note.
        QVERIFY(!QFile::exists(w.fx.path(QStringLiteral("s.txt"))));
        QVERIFY(!QFile::exists(w.fx.path(QStringLiteral("s Read me.txt"))));
        QVERIFY(w.app.document().isUntitled());
        QVERIFY(!w.app.document().isPrivate());
        QVERIFY(!w.app.document().isSaved());
        QCOMPARE(w.autosaveText(), text);  // the unsaved text stays safe
        QVERIFY(w.scriptedAsPlanned());
    }

    void saveOfATextOver32000AsksNothing()
    {
        Window w;
        w.app.editor()->SetText(QString(kMaxTextLength + 1, u'a'));
        // Clearing drops the editor's warning at the limit, so the one entry counted below comes
        // from the save alone.
        w.fx.prompter.asked.clear();  // the editor's own warning at the limit
        w.run(cmd::savePrivate);
        QCOMPARE(w.fx.prompter.asked.size(), 1);  // no file dialog, no pass phrase
        QCOMPARE(w.fx.prompter.lastMessage().text, QStringLiteral("Sorry, Text is too large."));
        QCOMPARE(w.fx.prompter.lastMessage().title, QStringLiteral("Save Private"));
        // This refusal uses a Warning icon and the command's title, unlike the Critical "Password"
        // refusals.
        QCOMPARE(w.fx.prompter.lastMessage().icon, QMessageBox::Warning);
        QVERIFY(w.scriptedAsPlanned());
    }

    void saveOverAnExistingFileAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addRow("No keeps the file") << int(QMessageBox::No);
        QTest::addRow("Yes replaces it") << int(QMessageBox::Yes);
    }
    void saveOverAnExistingFileAsks()
    {
        QFETCH(int, answer);
        Window w;
        const QString path = w.fx.writeBytes(QStringLiteral("old.txt"), "OLD, plain\r\n");
        w.app.editor()->SetText(QStringLiteral("new"));
        w.fx.prompter.answerFile(path);
        // A No answer ends the save before the pass phrase, so the text answer is queued only for
        // Yes.
        w.fx.prompter.answer(QMessageBox::StandardButton(answer));
        if (answer == QMessageBox::Yes)
            w.fx.prompter.answerText(QStringLiteral("pw"));
        w.run(cmd::savePrivate);
        const PromptRequest& q = w.fx.prompter.asked.at(1).message;
        QCOMPARE(q.text, QStringLiteral("old already exist.\r\nDo you want to replace it?"));
        QCOMPARE(q.title, QStringLiteral("Save Private"));
        QCOMPARE(q.icon, QMessageBox::Critical);
        QCOMPARE(q.defaultButton, QMessageBox::No);
        // The old plain file stays plain on No and becomes a private body on Yes.
        QCOMPARE(Window::isPrivateBody(Window::bytesOf(path)), answer == QMessageBox::Yes);
        QVERIFY(w.scriptedAsPlanned());
    }

    // Save of an open private document asks again; the new pass phrase replaces the old.
    void resaveTakesTheNewPassPhrase()
    {
        Window w;
        w.app.editor()->SetText(QStringLiteral("first"));
        const QString path = w.savePrivate(QStringLiteral("r.txt"), QStringLiteral("old"));
        // The note is removed so the later check can show that Save does not write it again.
        QFile::remove(w.fx.path(QStringLiteral("r Read me.txt")));

        w.app.editor()->moveCursor(QTextCursor::End);
        // Typing, unlike SetText after a save, leaves the document unsaved and writes the autosave
        // copy.
        typeText(w.app.editor(), QStringLiteral(" second"));
        QCOMPARE(w.app.editor()->Text(), QStringLiteral("first second"));
        QVERIFY(!w.app.document().isSaved());
        // typed text of a private document, kept for a crash: the owner's only
        QCOMPARE(w.autosaveText(), QStringLiteral("first second"));
        // The autosave copy of a private document is readable and writable only by its owner.
        QCOMPARE(QFile::permissions(w.autosave()), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                                        | QFile::WriteUser);

        // Only a pass phrase is queued: Save of an open private document asks for it again but
        // asks for no file.
        w.fx.prompter.answerText(QStringLiteral("new"));
        w.run(cmd::save);
        QCOMPARE(w.fx.prompter.asked.last().kind, QStringLiteral("dialog"));
        QVERIFY(w.fx.prompter.messages().isEmpty());
        QVERIFY(w.app.document().isSaved());
        QVERIFY(w.app.document().isPrivate());
        QVERIFY(!QFile::exists(w.autosave()));
        QVERIFY(!QFile::exists(w.fx.path(QStringLiteral("r Read me.txt"))));  // only Save Private writes it
        const QString body = PrivateBodyFromBytes(Window::bytesOf(path));
        QCOMPARE(DecodePrivate(body, QStringLiteral("new")), std::optional<QString>(QStringLiteral("first second")));
        // Decoding with the old pass phrase may still give some text, so the check is that it
        // differs rather than that it fails.
        QVERIFY(DecodePrivate(body, QStringLiteral("old")) != std::optional<QString>(QStringLiteral("first second")));
        QVERIFY(w.scriptedAsPlanned());
    }

    void resaveRefusedKeepsTheFileAndTheText()
    {
        Window w;
        w.app.editor()->SetText(QStringLiteral("first"));
        const QString path = w.savePrivate(QStringLiteral("r.txt"), QStringLiteral("old"));
        const QByteArray before = Window::bytesOf(path);
        w.app.editor()->SetText(QStringLiteral("changed"));
        // Cancelling the pass-phrase dialog refuses the re-save.
        w.fx.prompter.answerCancel();
        w.run(cmd::save);
        QCOMPARE(w.fx.prompter.messages(), QStringList{QStringLiteral("Refused password!")});
        // The file on disk keeps its earlier bytes, while the changed text lives on in the
        // autosave copy.
        QCOMPARE(Window::bytesOf(path), before);
        QVERIFY(!w.app.document().isSaved());
        QVERIFY(w.app.document().isPrivate());
        QCOMPARE(w.autosaveText(), QStringLiteral("changed"));
        QVERIFY(w.scriptedAsPlanned());
    }

    // Save Private is disabled for an empty editor; Save of an emptied private
    // document asks for the empty file, then cannot write it privately.
    void emptiedPrivateDocumentIsRefused()
    {
        Window w;
        w.app.editor()->SetText(QStringLiteral("first"));
        const QString path = w.savePrivate(QStringLiteral("e.txt"), QStringLiteral("pw"));
        const QByteArray before = Window::bytesOf(path);
        w.app.editor()->SetText(QString());
        // Both prompts are answered as if agreeing, yet the private write is still refused after
        // them.
        w.fx.prompter.answer(QMessageBox::Yes);
        w.fx.prompter.answerText(QStringLiteral("pw"));
        w.run(cmd::save);
        QCOMPARE(w.fx.prompter.messages(),
                 (QStringList{QStringLiteral("No text to save!\r\nDo you want to save it as Empty file?"),
                              QStringLiteral("Refused password!")}));
        QCOMPARE(Window::bytesOf(path), before);
        QVERIFY(!w.app.document().isSaved());
        QVERIFY(w.scriptedAsPlanned());
    }

    void passwordDialog()
    {
        // GuiFixture gives the dialog the widget environment it needs without a full application.
        GuiFixture fx;
        PasswordDialog dialog(nullptr);
        QCOMPARE(dialog.objectName(), QStringLiteral("passw"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral(" Password"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Label2"))->text(), QStringLiteral("Enter Password:"));
        QCOMPARE(dialog.okButton()->toolTip(), QStringLiteral("Ok"));
        QCOMPARE(dialog.cancelButton()->toolTip(), QStringLiteral("Cancel"));
        QLineEdit* box = dialog.passPhraseBox();
        QCOMPARE(box->echoMode(), QLineEdit::Password);
        QCOMPARE(box->toolTip(), QStringLiteral("Type Password"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        QTest::keyClicks(box, QStringLiteral("123456789"));
        // The box holds at most eight characters.
        QCOMPARE(box->text(), QStringLiteral("12345678"));  // a ninth cannot be typed
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Accepting clears the box, so the pass phrase is held only inside the dialog until it is
        // taken.
        QVERIFY(box->text().isEmpty());
        QCOMPARE(dialog.takePassPhrase(), QStringLiteral("12345678"));
        // takePassPhrase hands the value over once and leaves nothing behind.
        QCOMPARE(dialog.takePassPhrase(), QString());  // read once

        dialog.show();
        QTest::keyClicks(box, QStringLiteral("abc"));
        QTest::keyClick(box, Qt::Key_Escape);
        // Escape rejects the dialog and discards what was typed.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(box->text().isEmpty());
        QCOMPARE(dialog.takePassPhrase(), QString());

        dialog.show();
        QTest::keyClicks(box, QStringLiteral("xy"));
        // Clicking the OK button accepts just as Return does.
        dialog.okButton()->click();
        QCOMPARE(dialog.takePassPhrase(), QStringLiteral("xy"));

        dialog.show();
        dialog.okButton()->click();  // an empty box gives no pass phrase
        QCOMPARE(dialog.takePassPhrase(), QString());
    }
};

// Creates the application and runs every test slot; the moc include is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_MAIN(TestPrivateCommands)
#include "tst_privatecommands.moc"
