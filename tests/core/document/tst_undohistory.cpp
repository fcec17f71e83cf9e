// The undo history against a history of whole copies: random edit sequences,
// undos, redos and changes after undos give the same texts at every step, and
// typing into a long text keeps the history small.
#include "core/document/UndoHistory.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <array>

namespace {
// The history as whole texts, one per slot.
struct CopyHistory {
    std::array<QString, UndoHistory::kLastSlot + 1> texts;
    int position = 0;
    int newest = 0;
    bool record(const QString& text)
    {
        ++position;
        if (position > UndoHistory::kLastSlot) {
            std::move(texts.begin() + 1, texts.end(), texts.begin());
            position = UndoHistory::kLastSlot;
        }
        newest = position;
        texts[position] = text;
        return !text.isEmpty();
    }
    QString stepBack()
    {
        position = std::max(0, position - 1);
        return texts[position];
    }
    QString stepForward()
    {
        position = std::min(newest, position + 1);
        return texts[position];
    }
};

// A change as an editor makes one: characters typed, deleted or replaced at
// one place, a paste of a line, all text removed, or the same text again.
QString edit(const QString& text, QRandomGenerator& random)
{
    static const QString letters = QStringLiteral("ab \r\nسلام");
    const auto pick = [&] { return letters.at(random.bounded(int(letters.size()))); };
    const int at = random.bounded(int(text.size()) + 1);
    QString out = text;
    switch (random.bounded(8)) {
    case 0:
    case 1:
    case 2:
        out.insert(at, pick());
        break;
    case 3:
        if (at < out.size())
            out.remove(at, 1);
        break;
    case 4:
        out.replace(at, random.bounded(int(text.size()) - at + 1), QString(random.bounded(1, 6), pick()));
        break;
    case 5:
        out.insert(at, QStringLiteral("pasted line\r\n"));
        break;
    case 6:
        if (random.bounded(4) == 0)
            out.clear();
        break;
    default:
        break;  // unchanged
    }
    return out;
}
} // namespace

class TestUndoHistory : public QObject {
    Q_OBJECT
private slots:
    void sameTextsAsWholeCopies_data();
    void sameTextsAsWholeCopies();
    void typingKeepsTheHistorySmall();
};

void TestUndoHistory::sameTextsAsWholeCopies_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("undoPercent");  // how often a step is an undo or redo instead of a change
    QTest::addRow("typing only, past the oldest slot") << 1u << 400 << 0;
    QTest::addRow("few undos") << 2u << 500 << 10;
    QTest::addRow("undos and changes half and half") << 3u << 600 << 50;
    QTest::addRow("mostly undo and redo") << 4u << 800 << 80;
    QTest::addRow("long walks after filling the slots") << 5u << 1500 << 60;
}

void TestUndoHistory::sameTextsAsWholeCopies()
{
    QFETCH(quint32, seed);
    QFETCH(int, steps);
    QFETCH(int, undoPercent);
    QRandomGenerator random(seed);
    UndoHistory history;
    CopyHistory copies;
    QString editor;
    for (int step = 0; step < steps; ++step) {
        const QByteArray where = "step " + QByteArray::number(step);
        if (random.bounded(100) < undoPercent) {
            // walks of several undos or redos, so that the history is left
            // deep in its past and changed from there
            const bool back = random.bounded(2) == 0;
            for (int n = random.bounded(1, 8); n > 0; --n) {
                QCOMPARE(history.canUndo(), copies.position > 0);
                QCOMPARE(history.canRedo(), copies.position < copies.newest);
                if (back && history.canUndo()) {
                    const QString expected = copies.stepBack();
                    QVERIFY2(history.stepBack() == expected, where);
                    editor = expected;
                } else if (!back && history.canRedo()) {
                    const QString expected = copies.stepForward();
                    QVERIFY2(history.stepForward() == expected, where);
                    editor = expected;
                }
            }
        } else {
            editor = edit(editor, random);
            QCOMPARE(history.record(editor), copies.record(editor));
        }
        QCOMPARE(history.position, copies.position);
        QCOMPARE(history.newest(), copies.newest);
        if (step % 25 == 0 || step == steps - 1) {
            // every slot, the abandoned branch above the newest included
            for (int slot = 0; slot <= UndoHistory::kLastSlot; ++slot)
                QVERIFY2(history.texts[slot] == copies.texts[slot], where + " slot " + QByteArray::number(slot));
        }
    }
}

void TestUndoHistory::typingKeepsTheHistorySmall()
{
    // 31,000 characters of Arabic and English lines, then 2,000 keys typed in
    // its middle: whole copies would hold 101 texts of 62 KB each.
    QString text;
    while (text.size() < 31000)
        text += QStringLiteral("مرحبا بكم في النص hello world\r\n");
    UndoHistory history;
    history.record(text);
    const qsizetype afterLoad = history.heldBytes();
    QVERIFY(afterLoad >= text.size() * 2);  // the load's step holds the text it put in
    qsizetype at = text.size() / 2;
    for (int key = 0; key < 2000; ++key) {
        text.insert(at++, key % 7 == 6 ? u' ' : u'س');
        history.record(text);
    }
    QCOMPARE(history.position, UndoHistory::kLastSlot);
    QVERIFY2(history.heldBytes() < 32 * 1024, QByteArray::number(history.heldBytes()));
    // the oldest reachable slot is the text without the last 100 keys
    QString oldest = text;
    oldest.remove(at - 100, 100);
    while (history.canUndo())
        history.stepBack();
    QCOMPARE(history.stepBack(), oldest);
}

QTEST_MAIN(TestUndoHistory)
#include "tst_undohistory.moc"
