// The Favourites window, its list files and the Quick Favorites box.
#include "support/AppFixture.h"

#include "core/memory/Favourites.h"
#include "features/memory/FavoritesWindow.h"
#include "ui/commands/CommandIds.h"
#include "ui/widgets/LabelButton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>

namespace {

// The program over a program folder whose default list holds the given lines.
struct Favourites {
    // fx is declared first, so the program folder exists before program is built, and program is
    // destroyed before fx.
    GuiFixture fx;
    std::unique_ptr<Application> program;

    // A null QByteArray, the default, writes no list file; an empty non-null one would write an
    // empty file.
    explicit Favourites(const QByteArray& defaultList = QByteArray())
    {
        if (!defaultList.isNull())
            fx.writeBytes(QStringLiteral("data/vltrfav.dat"), defaultList);
        // Built after the list file is written, so the default list read at start-up is already in
        // place.
        program = std::make_unique<Application>();
    }
    Application& app() { return *program; }
    // Looks the Favourites window up by object name among the main window's children; null if none
    // matches.
    FavoritesWindow* window() { return app().window().findChild<FavoritesWindow*>(QStringLiteral("Form4")); }
    QComboBox* box() { return app().window().quickFavorites(); }
    // Buttons are found by object name, such as "Label2", and clicked.
    void click(const char* button) { window()->button(QString::fromLatin1(button))->click(); }
    void select(const QString& entry)
    {
        // When the entry is not listed, QVERIFY marks the test failed and returns from this helper
        // only.
        const int row = int(window()->entries().indexOf(entry));
        QVERIFY(row >= 0);
        window()->list()->setCurrentRow(row);
    }
    QStringList boxItems()
    {
        QStringList items;
        for (int i = 0; i < box()->count(); ++i)
            items << box()->itemText(i);
        return items;
    }
};

// Sends a drag-enter then a drop at the widget's centre as copy actions, without a real drag; the
// caller keeps ownership of data.
void dropOn(QWidget* target, QMimeData* data)
{
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

} // namespace

// Each test builds its own Favourites fixture, so no list or prompter state carries from one test
// to the next.
class TestFavorites : public QObject {
    Q_OBJECT
private slots:
    void defaultListFillsTheQuickFavorites();
    void toFavorites_data();
    void toFavorites();
    void completesThePhraseBeingTyped_data();
    void completesThePhraseBeingTyped();
    void insertTheCompletion();
    void saveAsThenSave();
    void newListAsksToSaveChanges_data();
    void newListAsksToSaveChanges();
    void deleteRefusesTheLastEntry();
    void sendAndCopy();
    void drops_data();
    void drops();
    void openAfterADropUsesTheDialog();
    void hostileListFiles_data();
    void hostileListFiles();
    void hostileDefaultListAtStartUp();
};

void TestFavorites::defaultListFillsTheQuickFavorites()
{
    // Blank and space-only lines are dropped and the rest sorted ignoring case: Apple, mango,
    // zebra.
    Favourites f("zebra\r\nApple\r\n\r\n  \r\nmango\r\n");
    QCOMPARE(f.window()->entries(), (QStringList{"Apple", "mango", "zebra"}));
    QCOMPARE(f.boxItems(), (QStringList{"Apple", "mango", "zebra"}));
    QCOMPARE(f.window()->listFile(), DataPath(QStringLiteral("vltrfav.dat")));
    f.window()->updateCaption();
    // With the default list loaded, the caption names no file.
    QCOMPARE(f.window()->windowTitle(), QStringLiteral("Favorites"));
    QVERIFY(!f.window()->isVisible());
    // The window starts hidden and the favorites command shows it; it is hidden again afterwards.
    f.app().commands().run(cmd::favorites);
    QVERIFY(f.window()->isVisible());
    f.window()->hide();
}

void TestFavorites::toFavorites_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("message");
    // Rows: text selected in the editor, the list expected after copying it to favourites, and the
    // expected message, empty meaning none.
    QTest::addRow("new sentence") << "Good evening" << QStringList{"Good evening", "good MORNING"} << "";
    // The duplicate check ignores case, so "Good morning" matches "good MORNING" and only a
    // message results.
    QTest::addRow("duplicate ignoring case") << "Good morning" << QStringList{"good MORNING"}
                                             << "DUPLICATED in List, Check List!";
    // Line breaks are removed, not turned into spaces: "line1\r\nline2" becomes "line1line2".
    QTest::addRow("two lines joined") << "line1\r\nline2" << QStringList{"good MORNING", "line1line2"} << "";
    QTest::addRow("only spaces") << "   " << QStringList{"good MORNING"} << "You have NOTHING to Add";
    // 250 characters is the upper bound: 251 is refused with no message, 250 is added.
    QTest::addRow("251 characters, silently not added") << QString(251, u'x') << QStringList{"good MORNING"} << "";
    QTest::addRow("250 characters added") << QString(250, u'x') << QStringList{"good MORNING", QString(250, u'x')} << "";
}

void TestFavorites::toFavorites()
{
    QFETCH(QString, selected);
    QFETCH(QStringList, entries);
    QFETCH(QString, message);
    Favourites f("good MORNING\r\n");
    f.app().editor()->SetText(selected);
    f.app().editor()->SetSelStart(0);
    // The whole text is selected, so the command copies exactly the row's string.
    f.app().editor()->SetSelLength(int(selected.size()));
    f.app().commands().run(cmd::copyToFavorites);
    QCOMPARE(f.window()->entries(), entries);
    QCOMPARE(f.boxItems(), entries);
    QCOMPARE(f.fx.prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    // The window is expected to be shown whether or not anything was added.
    QVERIFY(f.window()->isVisible());
    f.window()->hide();
}

void TestFavorites::completesThePhraseBeingTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("completion");
    // The box shows the matching favourite and its line edit selects the part not yet typed: "he"
    // against "hello world" leaves "llo world".
    QTest::addRow("he") << "he" << "hello world" << "llo world";
    QTest::addRow("HEL, ignoring case") << "HEL" << "hello world" << "lo world";
    // "help" equals a whole favourite, leaving nothing to complete, so the box stays empty.
    QTest::addRow("help, a whole favourite") << "help" << "" << "";
    QTest::addRow("no favourite") << "hex" << "" << "";
    // Only the text after the last space is matched, so "abc he" completes like "he".
    QTest::addRow("second word of a text") << "abc he" << "hello world" << "llo world";
    // The selection is capped at 50 characters: of "long " plus 80 x, typing "lo" selects "ng "
    // and 47 x, 3 + 47 = 50.
    QTest::addRow("long favourite, 50 characters selected") << "lo" << "long " + QString(80, u'x')
                                                            << "ng " + QString(47, u'x');
}

void TestFavorites::completesThePhraseBeingTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, boxText);
    QFETCH(QString, completion);
    Favourites f("hello world\r\nhelp\r\nlong " + QByteArray(80, 'x') + "\r\n");
    f.app().editor()->setFocus();
    // a space is typed as its key, which marks where the next phrase starts
    const QStringList words = typed.split(u' ');
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i > 0)
            QTest::keyClick(f.app().editor(), Qt::Key_Space);
        typeText(f.app().editor(), words.at(i));
    }
    QCOMPARE(f.app().editor()->Text(), typed);
    QCOMPARE(f.box()->currentText(), boxText);
    QCOMPARE(f.box()->lineEdit()->selectedText(), completion);
    // The insert-word label shows the same text as the box.
    QCOMPARE(f.app().window().insertWordLabel()->text(), boxText);
}

// Ctrl+Insert and a click on the insert-word label insert the completion.
void TestFavorites::insertTheCompletion()
{
    Favourites f("hello world\r\n");
    typeText(f.app().editor(), QStringLiteral("say"));
    QTest::keyClick(f.app().editor(), Qt::Key_Space);
    typeText(f.app().editor(), QStringLiteral("he"));
    // Ctrl+Insert completes the typed fragment into the full favourite and keeps the earlier word.
    QTest::keyClick(f.app().editor(), Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(f.app().editor()->Text(), QStringLiteral("say hello world"));

    f.app().editor()->SetText(QString());
    typeText(f.app().editor(), QStringLiteral("Hel"));
    // Matching ignores case: "Hel" still completes with "lo world".
    QCOMPARE(f.box()->lineEdit()->selectedText(), QStringLiteral("lo world"));
    QLabel* label = f.app().window().insertWordLabel();
    // A press and a release at the same point are sent to the label as a click.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(label, &release);
    // The typed capital is kept and the rest appended, giving "Hello world".
    QCOMPARE(f.app().editor()->Text(), QStringLiteral("Hello world"));
}

// Save As to a new .lpf file creates it, the caption names it, and Save then writes to it.
void TestFavorites::saveAsThenSave()
{
    // The default list is out of order and holds an entry with a comma.
    Favourites f("b, with a comma\r\na\r\n");
    const QString path = f.fx.path(QStringLiteral("mine.lpf"));
    f.fx.prompter.answerFile(path);
    f.click("Label2");
    // Label2 opens the Save As dialog; the prompter records its title and filter.
    QCOMPARE(f.fx.prompter.asked.last().file.title, QStringLiteral("Save Favorites As"));
    QCOMPARE(f.fx.prompter.asked.last().file.filter, QStringLiteral("Favorites Files|*.lpf"));
    // The saved file holds the sorted entries, comma intact, each ending in CRLF.
    QCOMPARE(f.fx.readBytes(QStringLiteral("mine.lpf")), QByteArray("a\r\nb, with a comma\r\n"));
    f.window()->updateCaption();
    QCOMPARE(f.window()->windowTitle(), QStringLiteral("Favorites - mine"));
    QVERIFY(!f.window()->hasUnsavedChanges());

    // The clipboard holds "c" for the Paste/Add button.
    QVERIFY(setClipboard(f.app(), QStringLiteral("c")));
    f.click("Label16");  // Paste/Add
    QVERIFY(f.window()->hasUnsavedChanges());
    f.click("Label17");  // Save
    // Save writes to mine.lpf without a dialog, while the default list keeps its original unsorted
    // bytes.
    QCOMPARE(f.fx.readBytes(QStringLiteral("mine.lpf")), QByteArray("a\r\nb, with a comma\r\nc\r\n"));
    QCOMPARE(f.fx.readBytes(QStringLiteral("data/vltrfav.dat")), QByteArray("b, with a comma\r\na\r\n"));
    QVERIFY(!f.window()->hasUnsavedChanges());
    QCOMPARE(f.fx.prompter.pending(), 0);
    // Only the Save As dialog was shown, and no queued answer is left unused.
    QCOMPARE(f.fx.prompter.asked.size(), 1);
}

void TestFavorites::newListAsksToSaveChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("entriesAfter");
    QTest::addColumn<QByteArray>("fileAfter");
    // Yes saves the changed list to the default file and keeps it; No empties the list and leaves
    // the file as written at start.
    QTest::addRow("Yes saves and keeps the list") << int(QMessageBox::Yes) << QStringList{"a", "new"}
                                                  << QByteArray("a\r\nnew\r\n");
    QTest::addRow("No empties the list") << int(QMessageBox::No) << QStringList() << QByteArray("a\r\n");
}

void TestFavorites::newListAsksToSaveChanges()
{
    QFETCH(int, answer);
    QFETCH(QStringList, entriesAfter);
    QFETCH(QByteArray, fileAfter);
    Favourites f("a\r\n");
    // addSentence changes the list, so New (Label19) must ask about saving.
    QVERIFY(f.window()->addSentence(QStringLiteral("new")));
    f.fx.prompter.answer(QMessageBox::StandardButton(answer));
    f.click("Label19");
    QCOMPARE(f.fx.prompter.lastMessage().text, QStringLiteral("Do you want to save changes?"));
    QCOMPARE(f.window()->entries(), entriesAfter);
    QCOMPARE(f.fx.readBytes(QStringLiteral("data/vltrfav.dat")), fileAfter);
}

void TestFavorites::deleteRefusesTheLastEntry()
{
    Favourites f("one\r\ntwo\r\n");
    f.select(QStringLiteral("one"));
    f.fx.prompter.answer(QMessageBox::Yes);
    // Delete asks for confirmation; Yes removes the entry from both the list and the box.
    QTest::keyClick(f.window()->list(), Qt::Key_Delete);
    QCOMPARE(f.window()->entries(), QStringList{"two"});
    QCOMPARE(f.boxItems(), QStringList{"two"});
    f.select(QStringLiteral("two"));
    f.fx.prompter.answer(QMessageBox::Yes);
    // Deleting the only entry asks first and then refuses, so two answers are queued: Yes to the
    // question, Ok to the refusal.
    f.fx.prompter.answer(QMessageBox::Ok);
    QTest::keyClick(f.window()->list(), Qt::Key_Delete);
    QCOMPARE(f.fx.prompter.lastMessage().text, QStringLiteral("Sorry, you can't delete all but you can create new List"));
    QCOMPARE(f.window()->entries(), QStringList{"two"});
    // No to the question deletes nothing
    QVERIFY(f.window()->addSentence(QStringLiteral("three")));
    f.select(QStringLiteral("three"));
    f.fx.prompter.answer(QMessageBox::No);
    // Label4 asks the same question; No leaves the list, still sorted, unchanged.
    f.click("Label4");
    QCOMPARE(f.window()->entries(), (QStringList{"three", "two"}));
}

void TestFavorites::sendAndCopy()
{
    Favourites f("alpha\r\nbeta\r\n");
    f.app().editor()->SetText(QStringLiteral("[]"));
    // The caret sits between the brackets, so sent text lands inside them.
    f.app().editor()->SetSelStart(1);
    f.window()->list()->clearSelection();
    f.window()->list()->setCurrentRow(-1);
    // Shift+F9 with no current row only shows a message.
    QTest::keyClick(f.window()->list(), Qt::Key_F9, Qt::ShiftModifier);
    QCOMPARE(f.fx.prompter.messages(), QStringList{"Select to copy!"});
    f.select(QStringLiteral("beta"));
    QTest::keyClick(f.window()->list(), Qt::Key_F9, Qt::ShiftModifier);
    // Sending inserts the selected entry at the caret: "[" + "beta" + "]".
    QCOMPARE(f.app().editor()->Text(), QStringLiteral("[beta]"));
    f.click("Label5");
    // The clipboard is polled for up to 2000 ms rather than checked once.
    QVERIFY(QTest::qWaitFor([&] { return f.app().controller().clipboardText() == QLatin1String("beta"); }, 2000));
}

void TestFavorites::drops_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("entries");
    // Rows: a file name and byte size to drop as a file, or an empty name and text to drop as
    // text, plus the list expected.
    QTest::addRow("text adds a favourite") << "" << 0 << "dropped text" << QStringList{"dropped text", "old"};
    // 1000000 bytes is the largest .lpf accepted; one byte more leaves the list as it was.
    QTest::addRow(".lpf of 1000000 bytes opens") << "list.lpf" << 1000000 << "" << QStringList{"x"};
    QTest::addRow(".lpf one byte longer does nothing") << "list.lpf" << 1000001 << "" << QStringList{"old"};
    // The extension check ignores case.
    QTest::addRow(".LPF in capitals opens") << "LIST.LPF" << 100 << "" << QStringList{"x"};
    QTest::addRow(".txt does nothing") << "list.txt" << 100 << "" << QStringList{"old"};
}

void TestFavorites::drops()
{
    QFETCH(QString, fileName);
    QFETCH(int, size);
    QFETCH(QString, text);
    QFETCH(QStringList, entries);
    Favourites f("old\r\n");
    auto* data = new QMimeData;
    if (fileName.isEmpty()) {
        data->setText(text);
    } else {
        QByteArray bytes = "x\r\n";
        // The file holds the entry "x", then spaces up to exactly size bytes; the space-only last
        // line adds no entry.
        bytes.append(QByteArray(size - bytes.size(), ' '));
        data->setUrls({QUrl::fromLocalFile(f.fx.writeBytes(fileName, bytes))});
    }
    dropOn(f.window()->list()->viewport(), data);
    // dropOn does not take ownership, so the test deletes the data.
    delete data;
    QCOMPARE(f.window()->entries(), entries);
    QCOMPARE(f.fx.prompter.pending(), 0);
}

// After an .lpf drop, Open List asks for the file again.
void TestFavorites::openAfterADropUsesTheDialog()
{
    Favourites f("old\r\n");
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(f.fx.writeBytes(QStringLiteral("dropped.lpf"), "dropped\r\n"))});
    dropOn(f.window()->list()->viewport(), data);
    delete data;
    QCOMPARE(f.window()->entries(), QStringList{"dropped"});
    f.fx.prompter.answerFile(f.fx.writeBytes(QStringLiteral("chosen.lpf"), "chosen\r\n"));
    // Label18, Open List, still shows the Open Favorites dialog after a drop instead of reloading
    // the dropped file.
    f.click("Label18");
    QCOMPARE(f.fx.prompter.asked.last().file.title, QStringLiteral("Open Favorites"));
    QCOMPARE(f.window()->entries(), QStringList{"chosen"});
    QCOMPARE(f.boxItems(), QStringList{"chosen"});
}

void TestFavorites::hostileListFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("entries");
    // Binary bytes and a 10 MB file are refused whole, keeping "mine"; an overlong line is skipped
    // while "short" loads.
    QTest::addRow("binary") << QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0", 10) + QByteArray(2000, '\x90')
                            << "cannot be opened" << QStringList{"mine"};
    QTest::addRow("10 MB") << QByteArray(10 * 1024 * 1024, 'a') << "cannot be opened" << QStringList{"mine"};
    QTest::addRow("a line of 100,000 characters") << QByteArray(100000, 'z') + "\r\nshort\r\n"
                                                  << "longer than 250 characters" << QStringList{"short"};
}

// A broken list file is refused (the list stays as it was) or its unusable
// lines are left out, with a message either way; the program goes on.
void TestFavorites::hostileListFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(QStringList, entries);
    Favourites f("mine\r\n");
    const QString path = f.fx.writeBytes(QStringLiteral("bad.lpf"), bytes);
    f.fx.prompter.answerFile(path);
    f.click("Label18");
    // Exactly one message, naming the file's path and the reason.
    QCOMPARE(f.fx.prompter.messages().size(), 1);
    QVERIFY2(f.fx.prompter.lastMessage().text.contains(message), qPrintable(f.fx.prompter.lastMessage().text));
    QVERIFY(f.fx.prompter.lastMessage().text.contains(path));
    QCOMPARE(f.window()->entries(), entries);
    QCOMPARE(f.boxItems(), entries);
}

void TestFavorites::hostileDefaultListAtStartUp()
{
    // The length 14 keeps the embedded zero bytes; such a default list gives one message naming
    // vltrfav.dat and leaves the list empty, not partly loaded.
    Favourites f(QByteArray("ok\r\n\0\0\0binary", 14));
    QCOMPARE(f.fx.prompter.messages().size(), 1);
    QVERIFY(f.fx.prompter.lastMessage().text.contains(QStringLiteral("vltrfav.dat")));
    QVERIFY(f.window()->entries().isEmpty());
    // the program goes on: typing works and completes nothing
    typeText(f.app().editor(), QStringLiteral("ok"));
    QCOMPARE(f.app().editor()->Text(), QStringLiteral("ok"));
}

QTEST_MAIN(TestFavorites)
#include "tst_favorites.moc"
