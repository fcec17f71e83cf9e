// Lock: the editor hidden and read-only under a cover picture, every command
// but Unlock, Hide and Show/Hide disabled, until F11 or the unlock mark.
#pragma once

class Form20;

// The program is locked exactly when the editor box is.
bool IsLocked(const Form20& form);

void installLockCommands(Form20& form);
