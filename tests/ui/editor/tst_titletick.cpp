// The tick: a change of any of its inputs shows at the next turn of the event
// loop, a change of a widget it keeps at the next tick; a tick that finds
// nothing changed leaves the title alone; the timer stops while the window is
// hidden.
#include "support/AppFixture.h"

#include <QLabel>

namespace {
// Counts the tooltip writes of a widget: setToolTip announces every write,
// even of the same text.
struct ToolTipWrites : QObject {
    // Number of ToolTipChange events the label has received since the filter was installed; the
    // tests compare it before and after ticks to see whether the tick wrote the title again.
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTipChange)
            ++count;
        // Returning false lets the event still reach the label, so the filter only counts and
        // changes nothing.
        return false;
    }
};
} // namespace

// Each test builds its own AppFixture, so no editor, document or clipboard state carries from one
// test to the next.
class TestTitleTick : public QObject {
    Q_OBJECT
private slots:
    void changeShowsAtTheNextTick_data();
    void changeShowsAtTheNextTick();
    void unchangedTickLeavesTheTitleAlone();
    void hiddenWindowStopsTheTimer();
    void shownWindowFollowsItsInputsAtOnce_data();
    void shownWindowFollowsItsInputsAtOnce();
};

void TestTitleTick::changeShowsAtTheNextTick_data()
{
    // Each row names one change made between two ticks and what the second tick must leave: the
    // title caption, the memory mark's tooltip and whether the editor is enabled.
    QTest::addColumn<QString>("change");
    // An empty caption means the one seen after the first tick, the welcome.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("memoryTip");  // empty: the mark is hidden
    QTest::addColumn<bool>("editorEnabled");
    QTest::addRow("text typed, untitled") << "type" << "Not Saved!" << "" << true;
    QTest::addRow("a file opened") << "open" << "note" << "" << true;
    QTest::addRow("the opened file changed in the editor") << "modify" << "note (Modified)" << "" << true;
    QTest::addRow("the file made private") << "private" << "note" << "" << true;
    QTest::addRow("text copied") << "copy" << "" << "Save Memory { copied }" << true;
    QTest::addRow("locked") << "lock" << "Locked!" << "" << false;
    // The caption is empty here, so the tick must put the welcome back over text written straight
    // into the label.
    QTest::addRow("title label written elsewhere") << "overwrite title" << "" << "" << true;
    // The editor is locked before the first tick, so the second tick must disable it again after
    // it is enabled directly.
    QTest::addRow("editor enabled while locked") << "enable locked editor" << "Locked!" << "" << false;
    // The row name contains "memory", so the clipboard holds text from the start and the tick must
    // show the hidden mark again with its tooltip.
    QTest::addRow("memory mark hidden elsewhere") << "hide memory mark" << "" << "Save Memory { copied }" << true;
}

void TestTitleTick::changeShowsAtTheNextTick()
{
    QFETCH(QString, change);
    QFETCH(QString, caption);
    QFETCH(QString, memoryTip);
    QFETCH(bool, editorEnabled);
    AppFixture w;
    EditorController& c = w.app.controller();
    MainWindow& window = w.app.window();
    const QString path = w.fx.path(QStringLiteral("note.txt"));
    QVERIFY(WriteTextFile(path, QStringLiteral("note text")));
    // Only the memory rows start with text on the clipboard, so in the copy row the clipboard
    // write is itself the change.
    QVERIFY(setClipboard(w.app, change.contains(QLatin1String("memory")) ? QStringLiteral("copied") : QString()));
    // A file is opened and the editor gets exactly its text, so the first tick sees a named,
    // unmodified document.
    if (change == QLatin1String("modify") || change == QLatin1String("private")) {
        w.app.document().setFile(path, TextFormat{});
        w.app.editor()->SetText(QStringLiteral("note text"));
    }
    if (change == QLatin1String("enable locked editor"))
        c.setLocked(true);
    // The first tick settles every input; its caption is kept as the welcome for rows that expect
    // no caption change.
    c.tick();
    const QString welcome = window.titleLabel()->text();
    if (caption.isEmpty())
        caption = welcome;

    if (change == QLatin1String("type"))
        typeText(w.app.editor(), QStringLiteral("س"));
    else if (change == QLatin1String("open"))
        w.app.document().setFile(path, TextFormat{});
    else if (change == QLatin1String("modify"))
        typeText(w.app.editor(), QStringLiteral("!"));
    else if (change == QLatin1String("private"))
        w.app.document().setPrivate(true);
    else if (change == QLatin1String("copy"))
        QVERIFY(setClipboard(w.app, QStringLiteral("copied")));
    else if (change == QLatin1String("lock"))
        c.setLocked(true);
    else if (change == QLatin1String("overwrite title"))
        window.titleLabel()->setText(QStringLiteral("stale"));
    else if (change == QLatin1String("enable locked editor"))
        w.app.editor()->setEnabled(true);
    else if (change == QLatin1String("hide memory mark"))
        window.memoryMark()->hide();
    else
        QFAIL("unknown change");

    // One tick must bring every widget back in line, whether an input changed or a widget was
    // written behind the controller's back.
    c.tick();
    QCOMPARE(window.titleLabel()->text(), caption);
    QCOMPARE(window.memoryMark()->toolTip(), memoryTip);
    // The mark is expected visible exactly when a tooltip is expected.
    QCOMPARE(!window.memoryMark()->isHidden(), !memoryTip.isEmpty());
    QCOMPARE(w.app.editor()->isEnabled(), editorEnabled);
    QCOMPARE(!window.privateMark()->isHidden(), change == QLatin1String("private"));
    // Only the rows with a named file check the window title, which carries the file's base name.
    if (change == QLatin1String("open") || change == QLatin1String("modify"))
        QCOMPARE(window.windowTitle(), QStringLiteral("Velotra - note"));
}

void TestTitleTick::unchangedTickLeavesTheTitleAlone()
{
    AppFixture w;
    EditorController& c = w.app.controller();
    ToolTipWrites writes;
    w.app.window().titleLabel()->installEventFilter(&writes);
    // Typing into an untitled editor gives the caption "Not Saved!"; the tick that shows it is the
    // write counted below.
    typeText(w.app.editor(), QStringLiteral("مرحبا"));
    c.tick();
    QCOMPARE(w.app.window().titleLabel()->text(), QStringLiteral("Not Saved!"));
    const int afterChange = writes.count;
    // At least one write must have happened, or the equal counts after it would prove nothing.
    QVERIFY(afterChange > 0);
    for (int i = 0; i < 5; ++i)
        c.tick();
    // Five ticks with the same inputs cause no further tooltip change.
    QCOMPARE(writes.count, afterChange);
    // more text is no change of the title's inputs either
    typeText(w.app.editor(), QStringLiteral(" hi"));
    c.tick();
    QCOMPARE(writes.count, afterChange);
    // Emptying the editor is a change of input: the caption returns to a welcome and the tooltip
    // is written again.
    w.app.editor()->SetText(QString());
    c.tick();
    QVERIFY(writes.count > afterChange);
    QVERIFY(w.app.window().titleLabel()->text().startsWith(QLatin1String("Welcome, ")));
}

void TestTitleTick::hiddenWindowStopsTheTimer()
{
    AppFixture w;
    MainWindow& window = w.app.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The timer runs while the window is shown and stops when it is hidden.
    QVERIFY(w.app.controller().timer().isActive());
    window.hide();
    QVERIFY(!w.app.controller().timer().isActive());

    // what changed while hidden is there at once when the window comes back
    const QString path = w.fx.path(QStringLiteral("away.txt"));
    QVERIFY(WriteTextFile(path, QString()));
    w.app.document().setFile(path, TextFormat{});
    // Nothing ticks or processes events between show and the checks, so showing the window must
    // itself bring the title up to date.
    window.show();
    QVERIFY(w.app.controller().timer().isActive());
    QCOMPARE(window.titleLabel()->text(), QStringLiteral("away"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Velotra - away"));
}

void TestTitleTick::shownWindowFollowsItsInputsAtOnce_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("caption");  // empty: the welcome stays
    QTest::addColumn<bool>("memoryShown");
    // The clipboard is emptied before the window is shown, so the copy row shows the mark while
    // the caption stays the welcome.
    QTest::addRow("text typed") << "type" << "Not Saved!" << false;
    QTest::addRow("text emptied") << "empty" << "" << false;
    QTest::addRow("a file opened") << "open" << "note" << false;
    QTest::addRow("text copied") << "copy" << "" << true;
    QTest::addRow("locked") << "lock" << "Locked!" << false;
}

// No waiting for the timer: what changed shows at the next turn of the event
// loop, which the window's timer (a second apart) would not give.
void TestTitleTick::shownWindowFollowsItsInputsAtOnce()
{
    QFETCH(QString, change);
    QFETCH(QString, caption);
    QFETCH(bool, memoryShown);
    AppFixture w;
    MainWindow& window = w.app.window();
    QVERIFY(setClipboard(w.app, QString()));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // One letter is typed and the event loop run first, so there is text to empty and the caption
    // starts at "Not Saved!".
    if (change == QLatin1String("empty")) {
        typeText(w.app.editor(), QStringLiteral("x"));
        QCoreApplication::processEvents();
        QCOMPARE(window.titleLabel()->text(), QStringLiteral("Not Saved!"));
    }
    const QString welcome = QStringLiteral("Welcome, ");
    const QString path = w.fx.path(QStringLiteral("note.txt"));
    QVERIFY(WriteTextFile(path, QString()));

    if (change == QLatin1String("type"))
        typeText(w.app.editor(), QStringLiteral("\u0633"));
    else if (change == QLatin1String("empty"))
        w.app.editor()->SetText(QString());
    else if (change == QLatin1String("open"))
        w.app.document().setFile(path, TextFormat{});
    else if (change == QLatin1String("copy"))
        QVERIFY(setClipboard(w.app, QStringLiteral("copied")));
    else if (change == QLatin1String("lock"))
        w.app.controller().setLocked(true);
    // A single pass of the event loop, with no timer wait, must carry the change to the widgets.
    QCoreApplication::processEvents();

    if (caption.isEmpty())
        QVERIFY2(window.titleLabel()->text().startsWith(welcome), qPrintable(window.titleLabel()->text()));
    else
        QCOMPARE(window.titleLabel()->text(), caption);
    QCOMPARE(!window.memoryMark()->isHidden(), memoryShown);
}

QTEST_MAIN(TestTitleTick)
#include "tst_titletick.moc"
