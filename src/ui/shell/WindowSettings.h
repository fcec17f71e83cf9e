// Where the main window opens, and what the program stores of it at exit.
#pragma once

class EditorBox;
class QWidget;

// Load (save false): move the window to the stored position, when one was
// stored and it still lies on a screen. Save: store the window's position,
// unless the window is minimised.
void WindowPosition(QWidget* window, bool save);

// Start-up: the position, then the editor's font when one was chosen.
void LoadWindowSettings(QWidget* window, EditorBox* editor);
// Exit: the font (when chosen), the position and AppDimensions.
void SaveWindowSettings(QWidget* window, const EditorBox* editor);
