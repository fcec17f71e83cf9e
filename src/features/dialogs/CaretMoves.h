// Caret moves of the Edit menu that follow the editor's layout: its lines as
// the box shows them, a wrapped paragraph counting as several.
#pragma once

class QPlainTextEdit;

// The caret to the start of the 1-based visual line `line` (wrapped lines
// count one each), or of the last one when the text has fewer; line 1 or less
// is the start of the text. Found from the layout in one pass, not by sending
// the editor a Down key per line.
void MoveCaretToVisualLine(QPlainTextEdit& editor, int line);

// The visual line that holds the caret, selected from its start to its end.
void SelectVisualLine(QPlainTextEdit& editor);
