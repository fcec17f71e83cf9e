// The main window as its user meets it: captions that fit, a drag by the
// background that follows the mouse from the first move, the picture buttons
// from the keyboard and through assistive technology.
#include "support/AppFixture.h"

#include "ui/widgets/LabelButton.h"

#include "ui/platform/WindowEffects.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QScreen>

namespace {

// Sends a synthetic mouse event straight to the target. The local position is recomputed from the
// target's current place at each send. As the window moves during a drag, the local point
// therefore shifts while the global steps stay fixed, and the test can tell a drag measured in
// global coordinates from one measured in local coordinates.
void sendMouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(target->mapFromGlobal(global)), QPointF(global), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

// Wraps an application whose window is shown and active and whose editor holds the focus. handle
// stays null until show succeeds. Key clicks are sent to handle so they go through the normal
// routing to the focused widget.
struct ShownApp {
    AppFixture w;
    MainWindow& window = w.app.window();
    QWindow* handle = nullptr;

    bool show()
    {
        w.app.load(QString());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        w.app.editor()->setFocus();
        handle = window.windowHandle();
        // show returns false instead of failing itself, so each test wraps the call in QVERIFY and
        // stops there.
        return QTest::qWaitFor([this] { return QApplication::focusWidget() == w.app.editor(); });
    }
    // Gives an empty name when nothing has focus, so the comparisons never dereference a null
    // widget.
    QString focused() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void markCaptionsFitWhole_data();
    void markCaptionsFitWhole();
    void firstDragFollowsTheMouse_data();
    void firstDragFollowsTheMouse();
    void keyboardReachesThePictureButtons();
    void focusedButtonRunsOnSpaceAndEnter_data();
    void focusedButtonRunsOnSpaceAndEnter();
    void focusedButtonShowsAFrame();
    void clickLeavesTheFocusInTheEditor();
    void pictureButtonsAreAccessibleButtons();
    void titleLabelIsAnAccessibleButton();
};

// Each row pairs a label's object name with the caption it must show in full.
void TestMainWindow::markCaptionsFitWhole_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("caption");
    QTest::addRow("memory") << "Picture1" << "Text in Memory";
    QTest::addRow("on top") << "Picture2" << "Always on top";
    QTest::addRow("private file") << "Image2" << "Private File";
    QTest::addRow("unlock") << "Image6" << "Unlock (F11)";
    QTest::addRow("angle unit") << "lblDRG" << "DEG";
}

// A caption fits when its pixel advance fits the label's contents rect and the label's size hint
// fits its actual size in both directions. The label must also lie within the background, and its
// font must be at least 9 pixels.
void TestMainWindow::markCaptionsFitWhole()
{
    QFETCH(QString, mark);
    QFETCH(QString, caption);
    AppFixture w;
    w.app.load(QString());
    auto* label = w.app.window().findChild<QLabel*>(mark);
    QVERIFY(label);
    QVERIFY2(label->text().contains(caption), qPrintable(label->text()));
    // contentsRect leaves out margins and frame, so this measures the room the text really gets.
    const int needed = QFontMetrics(label->font()).horizontalAdvance(caption);
    QVERIFY2(needed <= label->contentsRect().width(),
             qPrintable(QStringLiteral("%1 needs %2 px, has %3").arg(caption).arg(needed).arg(label->contentsRect().width())));
    QVERIFY2(label->sizeHint().width() <= label->width(),
             qPrintable(QStringLiteral("%1 wants %2 px").arg(caption).arg(label->sizeHint().width())));
    QVERIFY2(label->sizeHint().height() <= label->height(), qPrintable(QString::number(label->sizeHint().height())));
    // inside the window, and readable
    QVERIFY(w.app.window().background()->rect().contains(label->geometry()));
    QVERIFY2(QFontInfo(label->font()).pixelSize() >= 9, qPrintable(QString::number(QFontInfo(label->font()).pixelSize())));
}

// The rows cover a window placed before it is shown and one moved after showing, and drags in both
// diagonal directions.
void TestMainWindow::firstDragFollowsTheMouse_data()
{
    QTest::addColumn<bool>("placedBeforeShown");  // as the splash centres it
    QTest::addColumn<QPoint>("distance");
    QTest::addRow("placed before shown, right and down") << true << QPoint(37, 21);
    QTest::addRow("placed before shown, left and up") << true << QPoint(-30, -12);
    QTest::addRow("moved once shown, right and down") << false << QPoint(37, 21);
}

// Presses on the plain background, then moves by distance and by twice distance. The frame must
// follow by exactly those amounts: for (37, 21) it ends 74 right and 42 down. After release, pos
// must be start plus twice distance.
void TestMainWindow::firstDragFollowsTheMouse()
{
    QFETCH(bool, placedBeforeShown);
    QFETCH(QPoint, distance);
    AppFixture w;
    w.app.load(QString());
    MainWindow& window = w.app.window();
    const QPoint start(120, 90);
    if (placedBeforeShown)
        window.move(start);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (!placedBeforeShown)
        window.move(start);
    // The window system may apply the move later, so this retries until the position arrives.
    QTRY_COMPARE(window.pos(), start);
    // The frame's corner includes any decoration, and later comparisons are frame to frame, so the
    // size of the decoration cancels out.
    const QPoint frameBefore = window.frameGeometry().topLeft();
    QWidget* background = window.background();
    const QPoint grip = background->mapToGlobal(QPoint(10, 150));  // beside the editor: plain background
    // There must be no child at the grip, so the press reaches the background itself.
    QCOMPARE(background->childAt(background->mapFromGlobal(grip)), nullptr);

    sendMouse(background, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    sendMouse(background, QEvent::MouseMove, grip + distance, Qt::NoButton, Qt::LeftButton);
    QTRY_COMPARE(window.frameGeometry().topLeft(), frameBefore + distance);
    // the second step is measured from the press as well
    sendMouse(background, QEvent::MouseMove, grip + 2 * distance, Qt::NoButton, Qt::LeftButton);
    QTRY_COMPARE(window.frameGeometry().topLeft(), frameBefore + 2 * distance);
    sendMouse(background, QEvent::MouseButtonRelease, grip + 2 * distance, Qt::LeftButton, Qt::NoButton);
    QCOMPARE(window.pos(), start + 2 * distance);
}

// Plain Tab stays in the editor and types a tab. Ctrl+Tab enters the picture buttons at Label8.
// Right then walks the top strip, Down drops to Label17, and Left and Up return along the strip.
// Esc goes back to the editor, and Ctrl+Tab toggles between the two.
void TestMainWindow::keyboardReachesThePictureButtons()
{
    ShownApp a;
    QVERIFY(a.show());
    // Tab still types a tab
    QTest::keyClick(a.handle, Qt::Key_Tab);
    QCOMPARE(a.w.app.editor()->Text(), QStringLiteral("\t"));
    QCOMPARE(a.focused(), QStringLiteral("Text1"));

    // Ctrl+Tab goes to the first picture button, the arrows along them in reading order
    QTest::keyClick(a.handle, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(a.focused(), QStringLiteral("Label8"));
    QCOMPARE(a.w.app.editor()->Text(), QStringLiteral("\t"));
    const QStringList rightwards{"Label21", "Label22", "Label23", "Labelhelp", "clkworled", "Labeltrans", "Labelontop",
                                 "Label10", "Label19", "Label18"};
    for (const QString& next : rightwards) {
        QTest::keyClick(a.handle, Qt::Key_Right);
        QCOMPARE(a.focused(), next);
    }
    QTest::keyClick(a.handle, Qt::Key_Down);
    // Down from Label18, the last button on the top strip, lands on Label17.
    QCOMPARE(a.focused(), QStringLiteral("Label17"));
    QTest::keyClick(a.handle, Qt::Key_Left);
    QTest::keyClick(a.handle, Qt::Key_Up);
    QCOMPARE(a.focused(), QStringLiteral("Label19"));
    QTest::keyClick(a.handle, Qt::Key_Left);
    QCOMPARE(a.focused(), QStringLiteral("Label10"));  // back to the end of the top strip

    // Esc goes back to the editor and leaves the window shown; so does Ctrl+Tab
    QTest::keyClick(a.handle, Qt::Key_Escape);
    QCOMPARE(a.focused(), QStringLiteral("Text1"));
    QVERIFY(a.window.isVisible());
    QTest::keyClick(a.handle, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(a.handle, Qt::Key_Left);
    // Left from Label8, the first button, wraps round to Label1.
    QCOMPARE(a.focused(), QStringLiteral("Label1"));  // the ring closes
    QTest::keyClick(a.handle, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(a.focused(), QStringLiteral("Text1"));
    // Typing X after returning shows keys reach the editor again: the tab plus x makes two
    // characters.
    QTest::keyClick(a.handle, Qt::Key_X);
    QCOMPARE(a.w.app.editor()->Text().size(), 2);
}

// Keypad Enter is sent with KeypadModifier, as a real keypad key arrives.
void TestMainWindow::focusedButtonRunsOnSpaceAndEnter_data()
{
    QTest::addColumn<int>("key");
    QTest::addRow("Space") << int(Qt::Key_Space);
    QTest::addRow("Return") << int(Qt::Key_Return);
    QTest::addRow("Enter of the keypad") << int(Qt::Key_Enter);
}

// Two presses of the same key on the focused Labeltrans button must turn transparency on and then
// off. If one key ran the button twice, the first press would already leave it off.
void TestMainWindow::focusedButtonRunsOnSpaceAndEnter()
{
    QFETCH(int, key);
    ShownApp a;
    QVERIFY(a.show());
    LabelButton* transparent = a.window.button(QStringLiteral("Labeltrans"));
    transparent->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(a.focused(), QStringLiteral("Labeltrans"));
    QVERIFY(!a.w.app.windowEffects().isTransparent());
    QTest::keyClick(a.handle, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QTRY_VERIFY(a.w.app.windowEffects().isTransparent());
    QTest::keyClick(a.handle, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QTRY_VERIFY(!a.w.app.windowEffects().isTransparent());  // once per key, not twice
}

// Grabs the button before and after it takes focus and counts the pixels that differ on row 1,
// just inside the top edge. More than half the width must change, so a 40-pixel button needs at
// least 21. A small change elsewhere does not pass; a frame along the edge does.
void TestMainWindow::focusedButtonShowsAFrame()
{
    ShownApp a;
    QVERIFY(a.show());
    LabelButton* button = a.window.button(QStringLiteral("Label19"));
    const QImage unfocused = button->grab().toImage();
    button->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(button->hasFocus());
    const QImage focused = button->grab().toImage();
    QVERIFY(focused != unfocused);
    // the frame runs round the edge, where the unfocused button shows only the background
    int changedOnTheEdge = 0;
    for (int x = 0; x < focused.width(); ++x)
        changedOnTheEdge += focused.pixel(x, 1) != unfocused.pixel(x, 1);
    QVERIFY2(changedOnTheEdge > focused.width() / 2, qPrintable(QString::number(changedOnTheEdge)));
}

// Clicking a picture button with the mouse runs it without taking the focus away from the editor.
void TestMainWindow::clickLeavesTheFocusInTheEditor()
{
    ShownApp a;
    QVERIFY(a.show());
    QTest::mouseClick(a.window.button(QStringLiteral("Label14")), Qt::LeftButton);  // Proper Case
    QCOMPARE(a.focused(), QStringLiteral("Text1"));
}

// Through the accessibility interface, the Labeltrans button must report the Button role, its
// caption with its shortcut as its name, and a focusable state. Its press action must toggle
// transparency just like a click.
void TestMainWindow::pictureButtonsAreAccessibleButtons()
{
    ShownApp a;
    QVERIFY(a.show());
    LabelButton* transparent = a.window.button(QStringLiteral("Labeltrans"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(transparent);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Button);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Transparent (Ctrl+T)"));
    QVERIFY(face->state().focusable);
    QAccessibleActionInterface* actions = face->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(a.w.app.windowEffects().isTransparent());
}

// After typing into an untitled text, the title reads Not Saved! and is exposed as a button with
// that name and a description. It offers the press action and nothing else, and pressing it asks
// one save-kind question.
void TestMainWindow::titleLabelIsAnAccessibleButton()
{
    ShownApp a;
    QVERIFY(a.show());
    typeText(a.w.app.editor(), QStringLiteral("abc"));
    // The title is checked only after one tick of the controller, the point at which this test
    // expects it to read Not Saved!.
    a.w.app.controller().tick();
    QLabel* title = a.window.titleLabel();
    QCOMPARE(title->text(), QStringLiteral("Not Saved!"));
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(title);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Button);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Not Saved!"));
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("Save file as"));
    QAccessibleActionInterface* actions = face->actionInterface();
    QVERIFY(actions);
    QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    // pressed, it does what its click does: Save As for an untitled text
    a.w.fx.prompter.answerFile(QString());
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(a.w.fx.prompter.asked.size(), 1);
    QCOMPARE(a.w.fx.prompter.asked.first().kind, QStringLiteral("save"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
