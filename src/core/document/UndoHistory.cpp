#include "core/document/UndoHistory.h"

#include <algorithm>
#include <cstring>

UndoHistory::Step UndoHistory::between(const QString& from, const QString& to)
{
    const qsizetype shorter = std::min(from.size(), to.size());
    const QChar* a = from.constData();
    const QChar* b = to.constData();
    // Compared a block at a time first: this runs at every keystroke over the whole text.
    constexpr qsizetype kBlock = 32;
    qsizetype head = 0;
    while (head + kBlock <= shorter && std::memcmp(a + head, b + head, kBlock * sizeof(QChar)) == 0)
        head += kBlock;
    while (head < shorter && a[head] == b[head])
        ++head;
    const QChar* aEnd = a + from.size();
    const QChar* bEnd = b + to.size();
    qsizetype tail = 0;
    while (tail + kBlock <= shorter - head
           && std::memcmp(aEnd - tail - kBlock, bEnd - tail - kBlock, kBlock * sizeof(QChar)) == 0)
        tail += kBlock;
    while (tail < shorter - head && aEnd[-1 - tail] == bEnd[-1 - tail])
        ++tail;
    Step step;
    step.at = head;
    step.removed = from.mid(head, from.size() - head - tail);
    step.inserted = to.mid(head, to.size() - head - tail);
    return step;
}

void UndoHistory::forward(QString& text, const Step& step) { text.replace(step.at, step.removed.size(), step.inserted); }

void UndoHistory::backward(QString& text, const Step& step) { text.replace(step.at, step.inserted.size(), step.removed); }

bool UndoHistory::record(const QString& text)
{
    ++position;
    if (position > kLastSlot) {
        // the oldest text drops out: slot 1 becomes the base, its step is not needed
        std::move(m_steps.begin() + 2, m_steps.end(), m_steps.begin() + 1);
        m_steps[kLastSlot] = Step{};
        position = kLastSlot;
        m_top = std::min(m_top, kLastSlot - 1);
    }
    if (position < m_top) {
        // The slot above keeps its text of the abandoned branch: its step is
        // measured again from the text written here.
        QString above = m_current;
        forward(above, m_steps[position]);
        forward(above, m_steps[position + 1]);
        m_steps[position + 1] = between(text, above);
    }
    m_steps[position] = between(m_current, text);
    m_current = text;
    m_newest = position;
    m_top = std::max(m_top, position);
    // An empty text leaves an empty slot, so that Undo and Redo never bring
    // back a text of an earlier branch in its place.
    return !text.isEmpty();
}

const QString& UndoHistory::stepBack()
{
    if (position > 0) {
        backward(m_current, m_steps[position]);
        --position;
    }
    return m_current;
}

const QString& UndoHistory::stepForward()
{
    if (position < m_newest) {
        ++position;
        forward(m_current, m_steps[position]);
    }
    return m_current;
}

qsizetype UndoHistory::heldBytes() const
{
    qsizetype bytes = 0;
    for (const Step& step : m_steps)
        bytes += qsizetype(sizeof(Step)) + (step.removed.capacity() + step.inserted.capacity()) * qsizetype(sizeof(QChar));
    return bytes;
}

QString UndoHistory::Slots::operator[](int slot) const
{
    const UndoHistory& h = m_history;
    if (slot < 0 || slot > kLastSlot || slot > h.m_top)
        return QString();
    QString text = h.m_current;
    for (int n = h.position; n > slot; --n)
        backward(text, h.m_steps[n]);
    for (int n = h.position + 1; n <= slot; ++n)
        forward(text, h.m_steps[n]);
    return text;
}
