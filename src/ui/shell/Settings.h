// What the program remembers between runs: the main window's position and
// the editor's font and colour, and the commands that change them (Font,
// Color, the alignment, Reset Settings).
#pragma once

#include <QColor>

class EditorBox;
class Form20;
class QWidget;

// Load (save false): move the window to the stored position, when one was
// stored and it still lies on a screen. Save: store the window's position,
// unless the window is minimised.
void WindowPosition(QWidget* window, bool save);

// Colours are stored as the number &H00BBGGRR, in decimal.
QString ColorToSetting(const QColor& color);
QColor ColorFromSetting(const QString& text);  // invalid when unreadable or not an RGB value

// Applies the stored font and colour attribute by attribute; an attribute
// whose value is missing or unreadable stays as it is.
void ApplySavedFont(EditorBox* editor);
// Writes the editor's font name, size, effects and text colour.
void SaveEditorFont(const EditorBox* editor);

QColor EditorTextColor(const EditorBox* editor);
void SetEditorTextColor(EditorBox* editor, const QColor& color);

// Start-up and exit steps of the main window.
void LoadWindowSettings(Form20& form);  // position, then the font when one was chosen
void SaveWindowSettings(Form20& form);  // font (when chosen), position, AppDimensions; nothing after a reset

void installSettingsCommands(Form20& form);
