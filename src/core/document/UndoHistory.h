// The editor's linear undo history of whole texts: 101 slots, slot 0 holding
// the state before the first recorded change. Undo and Redo walk the slots;
// a change recorded after some undos continues from the current slot.
#pragma once

#include <QString>
#include <array>

class UndoHistory {
public:
    static constexpr int kLastSlot = 100;

    std::array<QString, kLastSlot + 1> texts;
    int position = 0;           // slot of the text now in the editor
    bool replaying = false;  // Undo or Redo is writing the editor text

    // Records the editor's text after a change. Returns true when a text was
    // stored (an empty text moves the position on but stores nothing of its own).
    bool record(const QString& text);

    bool canUndo() const { return position > 0; }
    // Redo stops at the newest recorded change: slots above it hold texts of
    // an abandoned branch of the history, or nothing at all.
    bool canRedo() const { return position < m_newest; }

    // One step back or forward; the text to show. Call only when allowed.
    const QString& stepBack();
    const QString& stepForward();

    int newest() const { return m_newest; }

private:
    int m_newest = 0;
};
