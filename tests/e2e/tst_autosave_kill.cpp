// The unsaved text survives the program being killed: the real program is
// started under a temporary home, typed into through XTest, killed with
// SIGKILL, and started again.
#include "E2eHarness.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <csignal>

namespace {

constexpr int kMainWindowWidth = 486;  // the main window's fixed width; the splash is narrower

// The viewable top-level window of the process that is as wide as the main window.
Window findMainWindow(Display* dpy, qint64 pid)
{
    const Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", True);
    if (pidAtom == None)
        return 0;
    Window rootReturn, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &rootReturn, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(dpy, children[i], &attributes) || attributes.map_state != IsViewable
            || attributes.width != kMainWindowWidth)
            continue;
        Atom type;
        int format;
        unsigned long items, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(dpy, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data)
                == Success
            && data && items == 1 && format == 32) {
            if (qint64(*reinterpret_cast<unsigned long*>(data)) == pid)
                found = children[i];
        }
        if (data)
            XFree(data);
    }
    if (children)
        XFree(children);
    return found;
}

Window waitForMainWindow(Display* dpy, qint64 pid)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        if (Window w = findMainWindow(dpy, pid)) {
            // the window stays disabled for a second after it appears
            QTest::qWait(1800);
            XRaiseWindow(dpy, w);
            XSetInputFocus(dpy, w, RevertToParent, CurrentTime);
            XSync(dpy, False);
            QTest::qWait(300);
            return w;
        }
        QTest::qWait(100);
    }
    return 0;
}

void pressKey(Display* dpy, KeySym sym, unsigned int modifierSym = 0)
{
    const KeyCode modifier = modifierSym ? XKeysymToKeycode(dpy, modifierSym) : 0;
    const KeyCode code = XKeysymToKeycode(dpy, sym);
    if (modifier)
        XTestFakeKeyEvent(dpy, modifier, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    if (modifier)
        XTestFakeKeyEvent(dpy, modifier, False, CurrentTime);
    XFlush(dpy);
}

// Lower-case letters and spaces, a few milliseconds apart like quick typing.
void typeText(Display* dpy, const QString& text, int delayMs)
{
    for (const QChar c : text) {
        pressKey(dpy, c == u' ' ? XK_space : XStringToKeysym(QByteArray(1, c.toLatin1()).constData()));
        if (delayMs)
            QTest::qWait(delayMs);
    }
}

QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestAutosaveKill : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typedTextSurvivesAKill();
    void killWhileTypingLeavesACompleteFile();
    void longTextSurvivesAKillWhole();

private:
    Display* m_display = nullptr;
};

void TestAutosaveKill::init()
{
    m_display = XOpenDisplay(nullptr);
    if (!m_display)
        QSKIP("no X display");
    int event, error, major, minor;
    if (!XTestQueryExtension(m_display, &event, &error, &major, &minor))
        QSKIP("the X server has no XTest extension");
}

void TestAutosaveKill::cleanup()
{
    if (m_display)
        XCloseDisplay(m_display);
    m_display = nullptr;
}

void TestAutosaveKill::typedTextSurvivesAKill()
{
    E2eHarness h;
    const QString autosave = h.home.path() + QStringLiteral("/data/vltrsave.dat");
    const QString typed = QStringLiteral("velotra keeps every word typed before the kill");
    const QString expected = QStringLiteral("V") + typed.mid(1);  // a new text starts with a capital

    {
        RunningProgram first{h.start()};
        QVERIFY2(waitForMainWindow(m_display, first.pid()), "the main window did not appear");
        typeText(m_display, typed, 8);
        // the last key has reached the program once its text is in the file
        // the autosave is marked as UTF-8 with a byte-order mark
        QTRY_COMPARE_WITH_TIMEOUT(readBytes(autosave), "\xEF\xBB\xBF" + (expected + QStringLiteral("\r\n")).toUtf8(), 10000);
        ::kill(pid_t(first.pid()), SIGKILL);
        QVERIFY(first.process->waitForFinished(5000));
        QCOMPARE(first.process->exitStatus(), QProcess::CrashExit);
    }
    QCOMPARE(readBytes(autosave), "\xEF\xBB\xBF" + (expected + QStringLiteral("\r\n")).toUtf8());

    // The next start shows the text again: select all and copy it out of the editor.
    RunningProgram second{h.start()};
    QVERIFY2(waitForMainWindow(m_display, second.pid()), "the main window did not appear again");
    QApplication::clipboard()->clear();
    pressKey(m_display, XK_a, XK_Control_L);
    QTest::qWait(200);
    pressKey(m_display, XK_c, XK_Control_L);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text(), expected, 10000);
}

void TestAutosaveKill::killWhileTypingLeavesACompleteFile()
{
    E2eHarness h;
    const QString autosave = h.home.path() + QStringLiteral("/data/vltrsave.dat");
    // Long enough that the program is still at it when the kill comes: it
    // takes 600 keys in less time than the file takes to be looked at.
    QString typed;
    while (typed.size() < 4000)
        typed += QStringLiteral("the quick brown fox jumps over the lazy dog ");
    const QString expected = QStringLiteral("T") + typed.mid(1);

    RunningProgram running{h.start()};
    QVERIFY2(waitForMainWindow(m_display, running.pid()), "the main window did not appear");
    // all keys at once: the program is still working through them when it is killed
    typeText(m_display, typed, 0);
    QTRY_VERIFY_WITH_TIMEOUT(readBytes(autosave).size() > 100, 10000);
    ::kill(pid_t(running.pid()), SIGKILL);
    QVERIFY(running.process->waitForFinished(5000));

    const QByteArray bytes = readBytes(autosave);
    QVERIFY2(bytes.endsWith("\r\n"), "the autosave file was cut off");
    QVERIFY2(bytes.startsWith("\xEF\xBB\xBF"), "the autosave file lost its mark");
    const QByteArray text = bytes.sliced(3).chopped(2);
    QVERIFY(text.size() > 100);
    QVERIFY2(expected.toLatin1().startsWith(text), text.right(40).constData());
    QVERIFY2(text.size() < expected.size(), "the kill came after the last key; nothing was tested mid-typing");
}

// Over 32,000 bytes on disk: 16,000 Arabic letters and one character the Arabic
// code page lacks, so the autosave file holds about 32 KB of UTF-8.
void TestAutosaveKill::longTextSurvivesAKillWhole()
{
    E2eHarness h;
    const QString autosave = h.home.path() + QStringLiteral("/data/vltrsave.dat");
    QString text;
    for (int i = 0; i < 16000; ++i)
        text += QChar(0x0628 + i % 20);
    text += QChar(0x05D0);  // Hebrew alef: not in the code page

    {
        RunningProgram first{h.start()};
        QVERIFY2(waitForMainWindow(m_display, first.pid()), "the main window did not appear");
        QApplication::clipboard()->setText(text);
        QTest::qWait(200);
        pressKey(m_display, XK_v, XK_Control_L);
        QTRY_COMPARE_WITH_TIMEOUT(readBytes(autosave), "\xEF\xBB\xBF" + (text + QStringLiteral("\r\n")).toUtf8(), 10000);
        QVERIFY(readBytes(autosave).size() > 32000);
        ::kill(pid_t(first.pid()), SIGKILL);
        QVERIFY(first.process->waitForFinished(5000));
    }

    RunningProgram second{h.start()};
    QVERIFY2(waitForMainWindow(m_display, second.pid()), "the main window did not appear again");
    QApplication::clipboard()->clear();
    pressKey(m_display, XK_a, XK_Control_L);
    QTest::qWait(200);
    pressKey(m_display, XK_c, XK_Control_L);
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text().size(), text.size(), 10000);
    QCOMPARE(QApplication::clipboard()->text(), text);
}

QTEST_MAIN(TestAutosaveKill)
#include "tst_autosave_kill.moc"
