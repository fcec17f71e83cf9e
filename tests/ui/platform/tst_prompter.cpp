// The real prompter's message boxes: Esc and the window's close box answer
// nothing, so a caller never takes them for a No.
#include "ui/platform/Platform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Runs action on the message box once it is shown; gives up after two seconds.
void whenShown(std::function<void(QMessageBox*)> action)
{
    // The counter and the poll function live in shared pointers, so the lambda can post itself
    // again after whenShown has returned.
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [action, tries, poll] {
        // Only a visible modal message box counts; before it opens the poll tries again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            action(box);
            return;
        }
        // 200 tries 10 ms apart is the two-second limit.
        if (++*tries < 200)
            QTimer::singleShot(10, *poll);
        else
            qWarning("no message box was shown");
    };
    // The box is asked for only after this returns, so every check runs from a timer.
    QTimer::singleShot(10, *poll);
}

} // namespace

class TestPrompter : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void dialogFilters_data();
    void dialogFilters();
};

void TestPrompter::dialogFilters_data()
{
    // Each row gives a bar-separated list of name and pattern pairs and the names the dialog must
    // show.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");
    QTest::addRow("names that already show their pattern")
        << QStringLiteral("Text Documents (*.txt)|*.txt|Other Format|*.*")
        << QStringList{QStringLiteral("Text Documents (*.txt)"), QStringLiteral("Other Format (*)")};
    // A name that already has a parenthesised pattern keeps it, gaining a space before it; *.*
    // becomes *, and the trailing bar adds no entry.
    QTest::addRow("the Save As list, with a trailing bar")
        << QStringLiteral("Text Documents (*.txt)|*.txt|Web Pages Files(*.htm)|*.htm|Other Format(*.*)|*.*|")
        << QStringList{QStringLiteral("Text Documents (*.txt)"), QStringLiteral("Web Pages Files (*.htm)"),
                       QStringLiteral("Other Format (*)")};
    // Semicolon-separated patterns are shown space-separated in one pair of parentheses.
    QTest::addRow("several patterns") << QStringLiteral("Pictures|*.png;*.jpg")
                                      << QStringList{QStringLiteral("Pictures (*.png *.jpg)")};
}

void TestPrompter::dialogFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    QCOMPARE(DialogFilters(filter), shown);
}

void TestPrompter::answers_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("expected");
    const int yesNo = int(QMessageBox::Yes | QMessageBox::No);
    const int yesNoCancel = int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const int cancel = int(QMessageBox::Cancel);
    // Esc and the close box give Cancel even when the box offers no Cancel button.
    QTest::addRow("Yes/No, Esc") << yesNo << "esc" << cancel;
    QTest::addRow("Yes/No, close box") << yesNo << "close" << cancel;
    QTest::addRow("Yes/No, No clicked") << yesNo << "No" << int(QMessageBox::No);
    QTest::addRow("Yes/No, Yes clicked") << yesNo << "Yes" << int(QMessageBox::Yes);
    QTest::addRow("Yes/No/Cancel, Esc") << yesNoCancel << "esc" << cancel;
    QTest::addRow("Yes/No/Cancel, close box") << yesNoCancel << "close" << cancel;
    QTest::addRow("Yes/No/Cancel, No clicked") << yesNoCancel << "No" << int(QMessageBox::No);
    // A box with OK only answers Ok to Esc.
    QTest::addRow("OK only, Esc") << int(QMessageBox::Ok) << "esc" << int(QMessageBox::Ok);
}

void TestPrompter::answers()
{
    QFETCH(int, buttons);
    QFETCH(QString, action);
    QFETCH(int, expected);
    // Set inside the poll, so the test can tell that the action really reached the box.
    bool acted = false;
    whenShown([&acted, action](QMessageBox* box) {
        acted = true;
        if (action == QLatin1String("esc")) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (action == QLatin1String("close")) {
            box->close();  // what the window manager's close box asks for
        } else {
            const auto which = action == QLatin1String("Yes") ? QMessageBox::Yes : QMessageBox::No;
            box->button(which)->click();
        }
        // a box that ignored the action is closed here, and the test fails on its answer
        QTimer::singleShot(500, box, [box] { box->done(-1); });
    });
    // message blocks until the box is answered, while the posted poll acts on it.
    QtPrompter real;
    const QMessageBox::StandardButton answer = real.message(
        PromptRequest{QStringLiteral("Do you want to save changes?"), QStringLiteral("Save"),
                      QMessageBox::StandardButtons(buttons), QMessageBox::Warning, QMessageBox::NoButton});
    QVERIFY(acted);
    QCOMPARE(int(answer), expected);
}

QTEST_MAIN(TestPrompter)
#include "tst_prompter.moc"
