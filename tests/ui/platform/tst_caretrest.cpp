// The caret stops blinking after a rest without input and blinks again at the
// next key or click; the desktop's own setting comes back whole.
#include "ui/platform/CaretRest.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

class TestCaretRest : public QObject {
    Q_OBJECT
private slots:
    void restsAfterQuietAndWakesAtInput_data();
    void restsAfterQuietAndWakesAtInput();
    void inputKeepsItAwake();
    void aDesktopThatDoesNotBlinkIsLeftAlone();
};

void TestCaretRest::restsAfterQuietAndWakesAtInput_data()
{
    QTest::addColumn<QString>("input");
    QTest::addRow("a key") << "key";
    QTest::addRow("a click") << "click";
}

void TestCaretRest::restsAfterQuietAndWakesAtInput()
{
    QFETCH(QString, input);
    // A known flash time lets the restore be compared exactly.
    QApplication::setCursorFlashTime(1000);
    QLineEdit line;
    line.show();
    QVERIFY(QTest::qWaitForWindowExposed(&line));
    {
        CaretRest rest(150);
        // QTRY keeps the event loop running, so the 150 ms rest can fire.
        QTRY_VERIFY_WITH_TIMEOUT(rest.resting(), 3000);
        QCOMPARE(QApplication::cursorFlashTime(), 0);
        if (input == QLatin1String("key"))
            QTest::keyClick(&line, Qt::Key_A);
        else
            QTest::mouseClick(&line, Qt::LeftButton);
        // Waking happens at the input itself: the state is checked with no wait.
        QVERIFY(!rest.resting());
        QCOMPARE(QApplication::cursorFlashTime(), 1000);
        // and rests again after the next quiet spell
        QTRY_VERIFY_WITH_TIMEOUT(rest.resting(), 3000);
        QCOMPARE(QApplication::cursorFlashTime(), 0);
    }
    QCOMPARE(QApplication::cursorFlashTime(), 1000);  // ended while resting: the blinking is back
}

void TestCaretRest::inputKeepsItAwake()
{
    QApplication::setCursorFlashTime(1000);
    QLineEdit line;
    line.show();
    QVERIFY(QTest::qWaitForWindowExposed(&line));
    CaretRest rest(400);
    QElapsedTimer typing;
    typing.start();
    // Keys 50 ms apart for 1.2 s never leave a 400 ms quiet spell, so it must never rest; on
    // failure the elapsed milliseconds are printed.
    while (typing.elapsed() < 1200) {
        QTest::keyClick(&line, Qt::Key_B);
        QVERIFY2(!rest.resting(), qPrintable(QString::number(typing.elapsed())));
        QTest::qWait(50);
    }
    // Once the keys stop, the rest comes after the quiet spell.
    QTRY_VERIFY_WITH_TIMEOUT(rest.resting(), 3000);
}

void TestCaretRest::aDesktopThatDoesNotBlinkIsLeftAlone()
{
    // A flash time of 0 already means no blinking, so CaretRest must not rest and must leave 0 as
    // it was.
    QApplication::setCursorFlashTime(0);
    {
        CaretRest rest(50);
        QTest::qWait(200);
        QVERIFY(!rest.resting());
    }
    QCOMPARE(QApplication::cursorFlashTime(), 0);
    // Restored so later tests start from blinking.
    QApplication::setCursorFlashTime(1000);
}

QTEST_MAIN(TestCaretRest)
#include "tst_caretrest.moc"
