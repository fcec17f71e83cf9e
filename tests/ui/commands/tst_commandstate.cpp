// Which menu items the editor's state enables, unlocked and locked.
#include "support/AppFixture.h"

#include "ui/commands/CommandState.h"

#include "ui/platform/WindowEffects.h"

#include "ui/widgets/LabelButton.h"
#include "core/settings/SettingsStore.h"

#include <QAction>
#include <QLabel>
#include <QMenu>

#include <random>

namespace {

// Splits a space-separated Latin-1 list into names and drops empty pieces, so "a  b " gives
// exactly {a, b}; the data rows below can then be written as one string each.
QStringList words(const char* list) { return QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts); }

// Every command item: no submenus, no separators, none of the hidden
// recent-file slots (a hidden action is never enabled).
QStringList commandItems(const Application& app)
{
    QStringList names;
    for (const QString& name : app.commands().names()) {
        QAction* a = app.commands().action(name);
        // The test goes by the action's own visible flag. The names keep the order of
        // commands().names(), and the locked test compares against that order.
        if (!a->menu() && !a->isSeparator() && a->isVisible())
            names << name;
    }
    return names;
}

} // namespace

// Each slot builds its own AppFixture. Every case therefore starts from a fresh program folder,
// settings folder, clipboard state and scripted prompter.
class TestCommandState : public QObject {
    Q_OBJECT
private slots:
    void editorStates_data();
    void editorStates();
    void everythingAllowedEnablesEveryItem();
    void lockedEditorDisablesAllButThree();
    void undoRedoAndClearRecentAreLeftAlone();
    void onTopMark();
    void keyboardSelectionEnablesSelectionCommands();
    void saveToolButtonFallsBackToSaveAs();
    void menuPictures();
    void eachApplyEndsAsIfEveryActionWereLookedAt();
};

// Each row gives the editor text, the selection start and length, the clipboard text and the kind
// of document. The row then lists the items that must be on and those that must be off. Items a
// row does not name are not checked by it.
void TestCommandState::editorStates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("document");  // "untitled", "saved", "modified"
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("disabled");

    // The untitled empty editor counts as saved (see the isSaved check in editorStates), so Save
    // is off along with everything that needs text, a file or a selection.
    QTest::addRow("empty")
        << QString() << 0 << 0 << QString() << "untitled"
        << words("mnunew mnuopen mnuusername mnudate mnunow mnuhelpe mnuaboutmini mnulock mnumtt mnusmp mnuexit2 mnukeyboard")
        << words("mnusaveas mnuprint mnfind mnu negmnu mnuenar mnuaren mnuright mnuleft mnucenter MNfont mnucolor "
                 "mnuMiddle mnuline mnuml mnualf mnusortrev mnurevline mnucopy mnucut mnupaste mnusave mnurstset "
                 "mnuProperties mnudcf mnufpa mnuifn xportnotepad");
    // The rows pair text lengths with mnuMiddle: "abc" (3) and the three-break text (9) leave it
    // off, while "abcd" (4) and "ab\r\ncd" (6) turn it on.
    QTest::addRow("abc")
        << QStringLiteral("abc") << 3 << 0 << QString() << "untitled"
        << words("mnusaveas mnuprint mnfind mnu mnsmstxt mnurevlet mnuselsen mnusave")
        << words("mnuMiddle mnuml mnualf mnusortrev mnuline mnurevline mnucopy mnuread sdsad mnuProperties xportnotepad");
    QTest::addRow("abcd") << QStringLiteral("abcd") << 4 << 0 << QString() << "untitled" << words("mnuMiddle")
                          << words("mnuml mnuline");
    // One line break is enough for mnuml, mnualf, mnusortrev and mnuline, but not for mnurevline.
    // The rows with three breaks turn mnurevline on.
    QTest::addRow("two lines") << QStringLiteral("ab\r\ncd") << 0 << 0 << QString() << "untitled"
                               << words("mnuml mnualf mnusortrev mnuline mnuMiddle") << words("mnurevline");
    QTest::addRow("three line breaks") << QStringLiteral("a\r\nb\r\nc\r\n") << 0 << 0 << QString() << "untitled"
                                       << words("mnurevline") << words("mnuMiddle");
    QTest::addRow("four lines") << QStringLiteral("a\r\nb\r\nc\r\nd") << 0 << 0 << QString() << "untitled"
                                << words("mnurevline mnuml mnualf mnusortrev mnuline") << QStringList();
    // The three-character selection turns on every selection command. mnupstplus stays off because
    // it also needs clipboard text, as the "selection and clipboard" row shows.
    QTest::addRow("a selection")
        << QStringLiteral("one two") << 0 << 3 << QString() << "untitled"
        << words("mnucopy mnucopu mnucut mnucutu mnucutpls mnudelete mnucol mnuProper mnuCabital mnuZigzag mnusmall "
                 "mnuToggles sdsad mnuread mnuaddtofav mnusavesel mnurepdel mnudelnum mnucoppls")
        << words("mnupstplus mnupaste");
    QTest::addRow("clipboard with text")
        << QStringLiteral("one") << 0 << 0 << QStringLiteral("memory") << "untitled"
        << words("mnupaste mnupstpur mnupasteletters pstnum mnusavememtxt mnusmt mnucleartext mnucm")
        << words("mnupstplus mnucopy");
    QTest::addRow("selection and clipboard") << QStringLiteral("one") << 0 << 1 << QStringLiteral("memory")
                                             << "untitled" << words("mnupstplus") << QStringList();
    // Pasting needs only clipboard text, not editor text. mnupstplus still needs a selection.
    QTest::addRow("clipboard with an empty editor") << QString() << 0 << 0 << QStringLiteral("memory") << "untitled"
                                                    << words("mnupaste mnusmt") << words("mnupstplus");
    QTest::addRow("untitled") << QStringLiteral("x") << 0 << 0 << QString() << "untitled" << words("mnusave mnusaveas")
                              << words("mnufpa mnuifn mnudcf mnuProperties xportnotepad");
    // The editor holds the same "saved text" as the file on disk, so Save is off while the file
    // items turn on.
    QTest::addRow("saved")
        << QStringLiteral("saved text") << 0 << 0 << QString() << "saved"
        << words("mnufpa mnuifn mnudcf mnuProperties xportnotepad mnusaveas") << words("mnusave");
    // "saved text!" differs from the file's "saved text" by one character, which makes the
    // document modified and Save enabled.
    QTest::addRow("modified") << QStringLiteral("saved text!") << 0 << 0 << QString() << "modified" << words("mnusave")
                              << QStringList();
}

void TestCommandState::editorStates()
{
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, clipboard);
    QFETCH(QString, document);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, disabled);

    AppFixture w;
    // An empty Fonts value keeps Reset Settings (mnurstset) off, which is what the "empty" row
    // expects.
    SaveSetting(QStringLiteral("Options"), QStringLiteral("Fonts"), QString());
    // The clipboard is set first; setClipboard waits up to 2 s for the controller to report the
    // same text. An empty string clears the clipboard.
    QVERIFY(setClipboard(w.app, clipboard));
    // The saved and modified rows bind the document to a file holding "saved text". The editor
    // text set next then decides between saved and modified.
    if (document != QLatin1String("untitled")) {
        const QString path = w.fx.path(QStringLiteral("doc.txt"));
        QVERIFY(WriteTextFile(path, QStringLiteral("saved text")));
        w.app.document().setFile(path, TextFormat{});
    }
    w.app.editor()->SetText(text);
    w.app.editor()->SetSelStart(selStart);
    w.app.editor()->SetSelLength(selLength);
    // The refresh is called explicitly after all three editor setters, so the checks see the full
    // state of the row.
    w.app.controller().refreshCommandState();
    // The check is true for "saved" and for an untitled empty editor. For example, the untitled
    // row with "x" gives false, and so does "modified" with its one extra "!".
    QCOMPARE(w.app.document().isSaved(), document == QLatin1String("saved") || (document == QLatin1String("untitled") && text.isEmpty()));
    for (const QString& name : enabled)
        QVERIFY2(w.app.commands().action(name)->isEnabled(), qPrintable(name + QStringLiteral(" should be enabled")));
    for (const QString& name : disabled)
        QVERIFY2(!w.app.commands().action(name)->isEnabled(), qPrintable(name + QStringLiteral(" should be disabled")));
}

void TestCommandState::everythingAllowedEnablesEveryItem()
{
    AppFixture w;
    SaveSetting(QStringLiteral("Options"), QStringLiteral("Fonts"), QStringLiteral("Changed"));
    QVERIFY(setClipboard(w.app, QStringLiteral("memory")));
    const QString path = w.fx.path(QStringLiteral("doc.txt"));
    QVERIFY(WriteTextFile(path, QStringLiteral("old")));
    w.app.document().setFile(path, TextFormat{});
    // The text "ab\r\nb\r\nc\r\nde" has 12 characters, and it is paired with a file and clipboard
    // text; together these meet every condition the command state looks at.
    w.app.editor()->SetText(QStringLiteral("ab\r\nb\r\nc\r\nde"));  // even length, three line breaks, modified
    w.app.editor()->SetSelLength(1);
    w.app.controller().refreshCommandState();
    QStringList disabled;
    for (const QString& name : commandItems(w.app))
        if (!w.app.commands().action(name)->isEnabled())
            disabled << name;
    // Redo and clear-recent are among the items that refreshCommandState leaves as they are (see
    // undoRedoAndClearRecentAreLeftAlone). Their state therefore does not come from the conditions
    // set up above.
    QCOMPARE(disabled.join(u' '), QStringLiteral("mnuclerarrcnt mnuredo"));

    // Reset Settings needs changed fonts
    DeleteSetting(QStringLiteral("Options"), QStringLiteral("Fonts"));
    w.app.controller().refreshCommandState();
    // Deleting the Fonts setting, rather than setting it to "Changed", is enough to turn Reset
    // Settings off.
    QVERIFY(!w.app.commands().action(cmd::resetSettings)->isEnabled());
}

void TestCommandState::lockedEditorDisablesAllButThree()
{
    AppFixture w;
    QVERIFY(setClipboard(w.app, QStringLiteral("memory")));
    w.app.editor()->SetText(QStringLiteral("ab\r\nb\r\nc\r\nde"));
    w.app.editor()->SetSelLength(1);
    w.app.controller().refreshCommandState();
    // The items the refresh normally leaves alone are forced on here, so the test shows that
    // locking turns them off too.
    w.app.commands().action(cmd::undo)->setEnabled(true);
    w.app.commands().action(cmd::redo)->setEnabled(true);
    w.app.commands().action(cmd::clearRecent)->setEnabled(true);
    w.app.commands().action(cmd::hide)->setEnabled(false);  // stays as it is
    // The on-top mark is made visible before locking, so the check after the lock shows that
    // locking hides it.
    w.app.window().onTopMark()->setVisible(true);

    w.app.controller().setLocked(true);
    w.app.controller().refreshCommandState();
    QStringList enabled;
    for (const QString& name : commandItems(w.app))
        if (w.app.commands().action(name)->isEnabled())
            enabled << name;
    // When locked, exactly these two command items stay enabled, listed in the order commandItems
    // returns them.
    QCOMPARE(enabled, (QStringList{QStringLiteral("mnulock"), QStringLiteral("mnusmp")}));
    QVERIFY(w.app.window().onTopMark()->isHidden());

    w.app.controller().setLocked(false);
    w.app.controller().refreshCommandState();
    QVERIFY(w.app.commands().action(cmd::hide)->isEnabled());
    QVERIFY(w.app.commands().action(cmd::copy)->isEnabled());
    // Unlocking re-enables the items driven by editor state, but undo keeps the off state that
    // locking gave it, because the unlocked refresh does not touch it.
    QVERIFY(!w.app.commands().action(cmd::undo)->isEnabled());  // left as Lock set it
}

void TestCommandState::undoRedoAndClearRecentAreLeftAlone()
{
    AppFixture w;
    // Each of the three items is first set on and then set off. After each refresh every one must
    // still hold the value it was given.
    for (bool state : {true, false}) {
        for (const char* name : {"mnuundo", "mnuredo", "mnuclerarrcnt"})
            w.app.commands().action(QString::fromLatin1(name))->setEnabled(state);
        w.app.controller().refreshCommandState();
        for (const char* name : {"mnuundo", "mnuredo", "mnuclerarrcnt"})
            QCOMPARE(w.app.commands().action(QString::fromLatin1(name))->isEnabled(), state);
    }
}

void TestCommandState::onTopMark()
{
    AppFixture w;
    w.app.controller().refreshCommandState();
    QVERIFY(w.app.window().onTopMark()->isHidden());
    // The mark follows the on-top state of windowEffects only once the command state is refreshed.
    w.app.windowEffects().setOnTop(true);
    w.app.controller().refreshCommandState();
    QVERIFY(!w.app.window().onTopMark()->isHidden());
}

// Through the shown window: the commands that need a selection are enabled as
// soon as the keys make one, so the first F4 after Shift+Home speaks.
void TestCommandState::keyboardSelectionEnablesSelectionCommands()
{
    AppFixture w;
    // The window is loaded with an empty path, shown, and waited on until it is active, so key
    // clicks sent to its window handle reach the focused editor.
    w.app.load(QString());
    w.app.window().show();
    w.app.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.app.window()));
    w.app.editor()->setFocus();
    // Typing leaves the caret after "hello" with nothing selected, so every command that needs a
    // selection must start off.
    QTest::keyClicks(w.app.editor(), QStringLiteral("hello"));
    const CommandId needSelection[] = {cmd::readAloud, cmd::selectionInformation, cmd::saveSelection, cmd::copy};
    for (CommandId id : needSelection)
        QVERIFY2(!w.app.commands().action(id)->isEnabled(), id.name());
    // Shift+Home selects all 5 characters back to the start of the line. There is no explicit
    // refresh call, so the enabling has to come from the key handling alone.
    QTest::keyClick(w.app.window().windowHandle(), Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(w.app.editor()->SelLength(), 5);
    for (CommandId id : needSelection)
        QVERIFY2(w.app.commands().action(id)->isEnabled(), id.name());
    // End drops the selection, and the same commands must turn off again.
    QTest::keyClick(w.app.window().windowHandle(), Qt::Key_End);
    for (CommandId id : needSelection)
        QVERIFY2(!w.app.commands().action(id)->isEnabled(), id.name());
}

void TestCommandState::saveToolButtonFallsBackToSaveAs()
{
    AppFixture w;
    QStringList ran;
    // The handlers are replaced so the test can record which command the Label17 button ran,
    // without any save dialog opening.
    w.app.commands().replaceHandler(cmd::save, [&ran] { ran << QStringLiteral("mnusave"); });
    w.app.commands().replaceHandler(cmd::saveAs, [&ran] { ran << QStringLiteral("mnusaveas"); });
    const QString path = w.fx.path(QStringLiteral("doc.txt"));
    QVERIFY(WriteTextFile(path, QStringLiteral("text")));
    w.app.document().setFile(path, TextFormat{});
    w.app.editor()->SetText(QStringLiteral("text"));  // saved: Save is disabled
    // The text is unchanged from the file, so Save is disabled and the click runs Save As. After
    // "text!" the second click runs Save, giving the order checked below.
    QTest::mouseClick(w.app.window().button(QStringLiteral("Label17")), Qt::LeftButton);
    w.app.editor()->SetText(QStringLiteral("text!"));  // modified
    QTest::mouseClick(w.app.window().button(QStringLiteral("Label17")), Qt::LeftButton);
    QCOMPARE(ran, (QStringList{QStringLiteral("mnusaveas"), QStringLiteral("mnusave")}));
}

void TestCommandState::menuPictures()
{
    AppFixture w;
    // Pictures come only from SetMenuIcons, for a fixed list of items; the loop checks each listed
    // one.
    SetMenuIcons(w.app.commands());
    for (const char* name : {"mnunew", "mnuopen", "mnusave", "mnuundo", "mnuredo", "mnucutmnu", "mnfind", "mnalignment",
                             "mnudatetime", "mnushk", "sdsad", "mnukeyboard", "mnulock", "mnuhelpe", "mnuascom"})
        QVERIFY2(!w.app.commands().action(QString::fromLatin1(name))->icon().isNull(), name);
    QVERIFY(w.app.commands().action(cmd::cut)->icon().isNull());  // items outside the list get none
}

// Each apply looks only at the commands under conditions that changed since
// the last one. After each, a fresh CommandState, which looks at every action,
// must find nothing to change, through locking, unlocking and other code
// enabling or disabling actions in between.
void TestCommandState::eachApplyEndsAsIfEveryActionWereLookedAt()
{
    AppFixture w;
    const QStringList items = commandItems(w.app);
    // Joins the names of the enabled items into one string, so two states compare as whole
    // strings.
    const auto states = [&] {
        QStringList on;
        for (const QString& name : items)
            if (w.app.commands().action(name)->isEnabled())
                on << name;
        return on.join(u' ');
    };
    // One CommandState is kept for all steps, so each apply works from what it applied the step
    // before.
    CommandState state(w.app.commands());
    // The fixed seed 11 makes the 600 steps the same on every run, so a failing step number can be
    // repeated.
    std::mt19937 random(11);
    const auto chance = [&random](int percent) { return int(random() % 100) < percent; };
    for (int step = 0; step < 600; ++step) {
        EditorSnapshot s;
        s.locked = chance(10);
        // The text is empty in about 15% of steps, plus whenever random() % 6 gives 0. An empty
        // text gets -1 line breaks, and any other length gets 0 to 4.
        s.length = chance(15) ? 0 : int(random() % 6);
        s.lineBreaks = s.length == 0 ? -1 : int(random() % 5);
        s.selectionLength = chance(50) ? 0 : 1;
        s.untitled = chance(50);
        s.clipboardEmpty = chance(50);
        s.saved = chance(50);
        s.fontsChanged = chance(20);
        // In about 8% of steps a random item is set on or off directly, outside the kept
        // CommandState.
        if (chance(8))
            w.app.commands().action(items.at(int(random() % items.size())))->setEnabled(chance(50));
        state.apply(s);
        const QString after = states();
        // A fresh CommandState applied to the same snapshot must change no action. If it did, the
        // kept one would have missed that action.
        CommandState(w.app.commands()).apply(s);
        QVERIFY2(states() == after, qPrintable(QStringLiteral("step %1").arg(step)));
    }
}

QTEST_MAIN(TestCommandState)
#include "tst_commandstate.moc"
