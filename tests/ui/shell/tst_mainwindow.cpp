// The main window as its user meets it: captions that fit, a drag by the
// background that follows the mouse from the first move.
#include "support/AppFixture.h"

#include "ui/widgets/LabelButton.h"

#include <QLabel>
#include <QScreen>

namespace {

void sendMouse(QWidget* target, QEvent::Type type, const QPoint& global, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(target->mapFromGlobal(global)), QPointF(global), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void markCaptionsFitWhole_data();
    void markCaptionsFitWhole();
    void firstDragFollowsTheMouse_data();
    void firstDragFollowsTheMouse();
};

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

void TestMainWindow::markCaptionsFitWhole()
{
    QFETCH(QString, mark);
    QFETCH(QString, caption);
    AppFixture w;
    w.app.load(QString());
    auto* label = w.app.window().findChild<QLabel*>(mark);
    QVERIFY(label);
    QVERIFY2(label->text().contains(caption), qPrintable(label->text()));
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

void TestMainWindow::firstDragFollowsTheMouse_data()
{
    QTest::addColumn<bool>("placedBeforeShown");  // as the splash centres it
    QTest::addColumn<QPoint>("distance");
    QTest::addRow("placed before shown, right and down") << true << QPoint(37, 21);
    QTest::addRow("placed before shown, left and up") << true << QPoint(-30, -12);
    QTest::addRow("moved once shown, right and down") << false << QPoint(37, 21);
}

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
    QTRY_COMPARE(window.pos(), start);
    const QPoint frameBefore = window.frameGeometry().topLeft();
    QWidget* background = window.background();
    const QPoint grip = background->mapToGlobal(QPoint(10, 150));  // beside the editor: plain background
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

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
