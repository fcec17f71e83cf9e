// The editor's linear undo history: 101 slots, slot 0 holding the state
// before the first recorded change. Undo and Redo walk the slots; a change
// recorded after some undos continues from the current slot.
//
// Only the text at the current slot is held whole. Each slot above 0 keeps
// the span that differs from the slot below it (the characters the change
// took out and the ones it put in), so a typed key costs a few bytes of
// history rather than a copy of the whole text.
#pragma once

#include <QString>
#include <array>

class UndoHistory {
public:
    static constexpr int kLastSlot = 100;

    UndoHistory() = default;
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // Read access to any slot's text, rebuilt from the current text and the
    // changes between; slots above newest() keep an abandoned branch.
    class Slots {
    public:
        QString operator[](int slot) const;

    private:
        friend class UndoHistory;
        explicit Slots(const UndoHistory& history) : m_history(history) {}
        const UndoHistory& m_history;
    };
    const Slots texts{*this};

    int position = 0;        // slot of the text now in the editor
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

    // Bytes the steps hold beside the current text.
    qsizetype heldBytes() const;

private:
    // Slot n's text is slot n-1's with `removed` at `at` replaced by `inserted`.
    struct Step {
        qsizetype at = 0;
        QString removed;
        QString inserted;
    };
    static Step between(const QString& from, const QString& to);
    static void forward(QString& text, const Step& step);
    static void backward(QString& text, const Step& step);

    std::array<Step, kLastSlot + 1> m_steps;  // m_steps[0] is unused
    QString m_current;                        // the text of slot `position`
    int m_newest = 0;
    int m_top = 0;  // highest slot ever written, of this branch or an abandoned one
};
