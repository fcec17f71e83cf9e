#include "core/document/UndoHistory.h"

#include <algorithm>

bool UndoHistory::Record(const QString& text)
{
    ++UndoPos;
    if (UndoPos > kLastSlot) {
        // the oldest text drops out; the newest slot is written below
        std::move(UndoText.begin() + 1, UndoText.end(), UndoText.begin());
        UndoPos = kLastSlot;
    }
    m_newest = UndoPos;
    // An empty text leaves an empty slot, so that Undo and Redo never bring
    // back a text of an earlier branch in its place.
    UndoText[UndoPos] = text;
    return !text.isEmpty();
}

const QString& UndoHistory::StepBack()
{
    UndoPos = std::max(0, UndoPos - 1);
    return UndoText[UndoPos];
}

const QString& UndoHistory::StepForward()
{
    UndoPos = std::min(m_newest, UndoPos + 1);
    return UndoText[UndoPos];
}
