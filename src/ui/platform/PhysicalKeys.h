// The physical keyboard below the layouts: the lock keys, toggled as if the
// user pressed them, and the key caps of the letter and digit keys.
#pragma once

#include <QChar>

class QKeyEvent;

enum class LockKey { NumLock, CapsLock, ScrollLock };

// A press and a release of the key through XTest on X11; on other platforms,
// or when the X server lacks the extension or the key, nothing happens.
void ToggleLockKey(LockKey key);

// The capital letter A-Z, the digit or the space printed on the key that was
// pressed, whatever layout is active (an Arabic layout types ش on the A key):
// taken from the key's position on X11, else from Qt's key code. Null for any
// other key. Keypad digits count as digits.
QChar KeyCapOf(const QKeyEvent& event);
