#include "core/document/UndoHistory.h"

#include <algorithm>

bool UndoHistory::record(const QString& text)
{
    ++position;
    if (position > kLastSlot) {
        // the oldest text drops out; the newest slot is written below
        std::move(texts.begin() + 1, texts.end(), texts.begin());
        position = kLastSlot;
    }
    m_newest = position;
    // An empty text leaves an empty slot, so that Undo and Redo never bring
    // back a text of an earlier branch in its place.
    texts[position] = text;
    return !text.isEmpty();
}

const QString& UndoHistory::stepBack()
{
    position = std::max(0, position - 1);
    return texts[position];
}

const QString& UndoHistory::stepForward()
{
    position = std::min(m_newest, position + 1);
    return texts[position];
}
