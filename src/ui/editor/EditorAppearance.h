// The editor's font and text colour as the settings store keeps them.
#pragma once

#include <QColor>
#include <QString>

class EditorBox;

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
