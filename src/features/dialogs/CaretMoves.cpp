/*
 * Moves the caret and the selection by the editor's visual lines, reading each block's QTextLayout
 * after calling blockBoundingRect, which makes the layout run for blocks the view has not laid out
 * yet.
 */
#include "features/dialogs/CaretMoves.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

void MoveCaretToVisualLine(QPlainTextEdit& editor, int line)
{
    QTextDocument* document = editor.document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    // Turns the line number into a count of lines to skip, so a line of 1 or less stops at the
    // first block's start.
    int remaining = std::max(0, line - 1);
    int target = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        layout->blockBoundingRect(block);  // lays the block out when the view has not yet
        const QTextLayout* lines = block.layout();
        const int count = lines ? lines->lineCount() : 0;
        if (count == 0) {  // not laid out: one line
            target = block.position();
            if (remaining-- == 0)
                break;
            continue;
        }
        if (remaining < count) {
            target = block.position() + lines->lineAt(remaining).textStart();
            break;
        }
        remaining -= count;
        // When the text runs out, the caret stays at the start of the last line that was seen.
        target = block.position() + lines->lineAt(count - 1).textStart();  // the last line so far
    }
    QTextCursor caret(document);
    caret.setPosition(target);
    editor.setTextCursor(caret);
}

void SelectVisualLine(QPlainTextEdit& editor)
{
    QTextCursor caret = editor.textCursor();
    // Lays the block out first, so StartOfLine and EndOfLine follow the wrapped lines rather than
    // the whole paragraph.
    editor.document()->documentLayout()->blockBoundingRect(caret.block());
    caret.clearSelection();
    caret.movePosition(QTextCursor::StartOfLine);
    caret.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    editor.setTextCursor(caret);
}
