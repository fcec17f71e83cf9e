/*
 * Works beneath the keyboard layout. ToggleLockKey sends a fake press and release of Num, Caps or
 * Scroll Lock through the X server's XTest extension. KeyCapOf names the US key cap of a pressed
 * key, taken from its X11 key code on the xcb platform and otherwise from Qt's key code. Neither
 * function keeps state between calls.
 */
#include "ui/platform/PhysicalKeys.h"

#include <QGuiApplication>
#include <QKeyEvent>

// Xlib's macros (None, Bool, KeyPress ...) clash with Qt's names: included last.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// Qt names its X11 platform plugin "xcb"; on any other platform the scan code is not read as an X
// key code.
bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// X key codes of the evdev driver (the kernel's code + 8): the rows of letter
// keys and the digit row, as printed on a US keyboard.
QChar KeyCapAtX11Position(quint32 keyCode)
{
    static constexpr char kRowQ[] = "QWERTYUIOP";  // 24..33
    static constexpr char kRowA[] = "ASDFGHJKL";   // 38..46
    static constexpr char kRowZ[] = "ZXCVBNM";     // 52..58
    static constexpr char kDigits[] = "1234567890";  // 10..19
    if (keyCode >= 24 && keyCode <= 33)
        return QLatin1Char(kRowQ[keyCode - 24]);
    if (keyCode >= 38 && keyCode <= 46)
        return QLatin1Char(kRowA[keyCode - 38]);
    if (keyCode >= 52 && keyCode <= 58)
        return QLatin1Char(kRowZ[keyCode - 52]);
    if (keyCode >= 10 && keyCode <= 19)
        return QLatin1Char(kDigits[keyCode - 10]);
    if (keyCode == 65)
        return QLatin1Char(' ');
    return {};
}

} // namespace

void ToggleLockKey(LockKey key)
{
    // qGuiApp is null before the application object exists, and the X11 interface is null on other
    // platforms; in either case nothing is sent.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display)
        return;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor))
        return;
    KeySym symbol = XK_Num_Lock;
    if (key == LockKey::CapsLock)
        symbol = XK_Caps_Lock;
    else if (key == LockKey::ScrollLock)
        symbol = XK_Scroll_Lock;
    const KeyCode code = XKeysymToKeycode(display, symbol);
    // XKeysymToKeycode returns 0 when no key of the current keymap produces the symbol.
    if (code == 0)
        return;
    // A press followed at once by a release flips the lock state once; XFlush sends both now
    // rather than leaving them in Xlib's buffer.
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

QChar KeyCapOf(const QKeyEvent& event)
{
    const int key = event.key();
    // The keypad's digits are the same under every layout.
    if ((event.modifiers() & Qt::KeypadModifier) && key >= Qt::Key_0 && key <= Qt::Key_9)
        return QLatin1Char(char('0' + (key - Qt::Key_0)));
    // A nonzero X11 scan code decides alone: a key outside the listed rows gives null even when
    // Qt's key code is a letter.
    if (OnX11() && event.nativeScanCode() != 0)
        return KeyCapAtX11Position(event.nativeScanCode());
    // Qt::Key_A to Key_Z and Key_0 to Key_9 are contiguous, so the offset picks the character:
    // Key_C - Key_A = 2 gives 'C'.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return QLatin1Char(char('A' + (key - Qt::Key_A)));
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QLatin1Char(char('0' + (key - Qt::Key_0)));
    if (key == Qt::Key_Space)
        return QLatin1Char(' ');
    return {};
}
