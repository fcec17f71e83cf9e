// The editor box hands out the text it holds: no-break spaces and line breaks
// as typed, pastes whole or not at all, and the size warning once per reaching
// of the limit.
#include "support/AppFixture.h"

#include "ui/platform/Platform.h"
#include "core/text/TextHelpers.h"
#include "core/text/TextFiles.h"
#include "features/docs/DocumentCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QPaintEvent>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

namespace {

const QString kFull = QStringLiteral("Sorry, Text is too large.");
const QString kPasteTooLarge = QStringLiteral("Sorry, Memory text is too large.");

int countOf(const QStringList& list, const QString& item) { return int(list.count(item)); }

// The parts of a widget that were drawn while it records.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    void start()
    {
        m_drawn = QRegion();
        m_on = true;
    }
    QRegion stop()
    {
        m_on = false;
        return m_drawn;
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (m_on && e->type() == QEvent::Paint)
            m_drawn += static_cast<QPaintEvent*>(e)->region();
        return false;
    }

private:
    bool m_on = false;
    QRegion m_drawn;
};

// The editor's view as it is drawn whole now.
QImage viewOf(EditorBox& box) { return box.viewport()->grab().toImage(); }

// Pixels that differ between two whole drawings and lie outside `drawn`.
QString undrawnChange(const QImage& before, const QImage& after, const QRegion& drawn)
{
    if (before.size() != after.size())
        return QStringLiteral("the view changed size");
    const qreal ratio = after.devicePixelRatio();
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y) && !drawn.contains(QPoint(int(x / ratio), int(y / ratio))))
                return QStringLiteral("pixel (%1, %2) changed and was not drawn").arg(x).arg(y);
        }
    }
    return QString();
}

} // namespace

class TestEditorBox : public QObject {
    Q_OBJECT
private slots:
    void textIsHandedOutAsHeld_data();
    void textIsHandedOutAsHeld();
    void selectedTextIsHandedOutAsHeld();
    void noBreakSpaceSurvivesTheSaves();
    void everyEnterTypesOneLineBreak_data();
    void everyEnterTypesOneLineBreak();
    void pasteIsTakenWholeOrRefused_data();
    void pasteIsTakenWholeOrRefused();
    void ctrlVOverTheLimitIsRefused();
    void sizeWarningOncePerReachingTheLimit();
    void textFollowsEveryKindOfChange();
    void onlyPlainRunsAreLaidOutUnshaped();
    void editsRedrawEveryPixelTheyChange();
    void editsRedrawTheLinesTheyChange_data();
    void editsRedrawTheLinesTheyChange();
    void typingAtTheEndOfALongParagraphRedrawsItsLastLine_data();
    void typingAtTheEndOfALongParagraphRedrawsItsLastLine();
};

void TestEditorBox::textIsHandedOutAsHeld_data()
{
    QTest::addColumn<QString>("text");
    QTest::addRow("no-break space") << QStringLiteral("100\u00A0km");
    QTest::addRow("no-break spaces around a line break") << QStringLiteral("\u00A0a\r\nb\u00A0");
    QTest::addRow("Arabic with a no-break space") << QStringLiteral("\u0633\u0644\u0627\u0645\u00A0\u0639\u0644\u064A\u0643\u0645");
    QTest::addRow("empty lines") << QStringLiteral("\r\n\r\nx\r\n");
}

void TestEditorBox::textIsHandedOutAsHeld()
{
    QFETCH(QString, text);
    EditorBox box;
    box.SetText(text);
    QCOMPARE(box.Text(), text);
    QCOMPARE(box.TextLength(), int(text.size()));
    // the same text again is no change
    int changes = 0;
    connect(&box, &EditorBox::Change, &box, [&changes] { ++changes; });
    box.SetText(text);
    QCOMPARE(changes, 0);
    // a plain space in its place is a different text
    QString spaced = text;
    spaced.replace(QChar::Nbsp, u' ');
    if (spaced != text) {
        box.SetText(spaced);
        QCOMPARE(changes, 1);
        QCOMPARE(box.Text(), spaced);
    }
}

void TestEditorBox::selectedTextIsHandedOutAsHeld()
{
    EditorBox box;
    box.SetText(QStringLiteral("x\u00A0y\r\nz\u00A0"));
    box.SetSelStart(1);
    box.SetSelLength(6);
    QCOMPARE(box.SelText(), QStringLiteral("\u00A0y\r\nz\u00A0"));
}

void TestEditorBox::noBreakSpaceSurvivesTheSaves()
{
    AppFixture w;
    const QString text = QStringLiteral("1\u00A0000\r\n\u0645\u00A0\u0645");
    const QString path = w.fx.writeBytes(QStringLiteral("doc.txt"), "old\r\n");
    LoadDocument(w.app.controller(), path, false);
    w.app.editor()->SetText(text);
    QVERIFY(!w.app.document().isSaved());
    QCOMPARE(ReadTextFile(w.autosave()), text);
    QVERIFY(SaveCommand(w.app.controller()));
    QCOMPARE(ReadTextFile(path), text);
    QVERIFY(w.app.document().isSaved());
    // the whole-text conversions work on the same text
    QCOMPARE(w.app.editor()->Text(), text);
}

void TestEditorBox::everyEnterTypesOneLineBreak_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::addRow("Shift+keypad Enter") << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier);
    QTest::addRow("Ctrl+Shift+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::addRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier);
    QTest::addRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
}

void TestEditorBox::everyEnterTypesOneLineBreak()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    for (const bool inWindow : {false, true}) {
        AppFixture w;
        EditorBox standalone;
        EditorBox* box = inWindow ? w.app.editor() : &standalone;
        QTest::keyClicks(box, QStringLiteral("ab"));
        QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::keyClicks(box, QStringLiteral("c"));
        QCOMPARE(box->Text(), QStringLiteral("ab\r\nc"));
        // a line to the positions and to the document
        QCOMPARE(box->TextLength(), 5);
        QCOMPARE(box->SelStart(), 5);
        QCOMPARE(box->document()->blockCount(), 2);
        QVERIFY(!box->document()->toRawText().contains(QChar::LineSeparator));
    }
}

void TestEditorBox::pasteIsTakenWholeOrRefused_data()
{
    QTest::addColumn<int>("textLength");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("memory");
    QTest::addColumn<bool>("taken");
    QTest::addRow("31990 - 5 selected + 16 = 32001") << 31990 << 5 << QString(16, u'm') << false;
    QTest::addRow("31990 - 5 selected + 15 = 32000") << 31990 << 5 << QString(15, u'm') << true;
    QTest::addRow("40000 into an empty editor") << 0 << 0 << QString(40000, u'm') << false;
    QTest::addRow("32000 into an empty editor") << 0 << 0 << QString(32000, u'm') << true;
    // each LF becomes a CR LF pair in the editor: 10 characters take 12
    QTest::addRow("line breaks count twice: 31989 + 12") << 31989 << 0 << QStringLiteral("abcd\nabcd\n") << false;
    QTest::addRow("line breaks count twice: 31988 + 12") << 31988 << 0 << QStringLiteral("abcd\nabcd\n") << true;
}

void TestEditorBox::pasteIsTakenWholeOrRefused()
{
    QFETCH(int, textLength);
    QFETCH(int, selected);
    QFETCH(QString, memory);
    QFETCH(bool, taken);
    AppFixture w;
    const QString before(textLength, u'a');
    w.app.editor()->SetText(before);
    w.app.editor()->SetSelStart(textLength - selected);
    w.app.editor()->SetSelLength(selected);
    QVERIFY(setClipboard(w.app, memory));
    w.app.editor()->paste();

    QString expected = before.left(textLength - selected) + memory;
    expected.replace(u'\n', QLatin1String("\r\n"));
    if (taken) {
        QCOMPARE(w.app.editor()->Text(), expected);
        QVERIFY(!w.fx.prompter.messages().contains(kPasteTooLarge));
        // reaching the limit is told as usual
        QCOMPARE(w.fx.prompter.messages().contains(kFull), expected.size() >= kMaxTextLength);
    } else {
        QCOMPARE(w.app.editor()->Text(), before);
        QCOMPARE(w.fx.prompter.messages(), QStringList{kPasteTooLarge});
        QCOMPARE(w.fx.prompter.lastMessage().title, QStringLiteral("Paste"));
        QCOMPARE(w.fx.prompter.lastMessage().icon, QMessageBox::Warning);
        QCOMPARE(w.app.editor()->SelLength(), selected);
    }
}

void TestEditorBox::ctrlVOverTheLimitIsRefused()
{
    GuiFixture fx;
    EditorBox box;
    box.SetMaxLength(kMaxTextLength);
    box.SetText(QStringLiteral("keep"));
    box.moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(QString(40000, u'p'));
    QTRY_COMPARE(QApplication::clipboard()->text().size(), 40000);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.Text(), QStringLiteral("keep"));
    QCOMPARE(fx.prompter.messages(), QStringList{kPasteTooLarge});

    QApplication::clipboard()->setText(QStringLiteral(" it"));
    QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral(" it"));
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box.Text(), QStringLiteral("keep it"));
    QCOMPARE(fx.prompter.messages().size(), 1);
}

void TestEditorBox::sizeWarningOncePerReachingTheLimit()
{
    AppFixture w;
    EditorBox* box = w.app.editor();
    box->SetText(QString(kMaxTextLength - 1, u'a'));
    box->moveCursor(QTextCursor::End);
    QCOMPARE(countOf(w.fx.prompter.messages(), kFull), 0);
    QTest::keyClick(box, Qt::Key_B);
    QCOMPARE(box->TextLength(), kMaxTextLength);
    QCOMPARE(countOf(w.fx.prompter.messages(), kFull), 1);
    QCOMPARE(w.fx.prompter.lastMessage().title, QStringLiteral("Velotra"));

    // keys that change the text while it stays at the limit: typing over a
    // selected character, and keys the full box refuses
    for (int i = 0; i < 3; ++i) {
        box->SetSelStart(i);
        box->SetSelLength(1);
        QTest::keyClick(box, Qt::Key_X);
        QTest::keyClick(box, Qt::Key_Y);
    }
    QCOMPARE(box->Text().left(3), QStringLiteral("xxx"));
    QCOMPARE(box->TextLength(), kMaxTextLength);
    QCOMPARE(countOf(w.fx.prompter.messages(), kFull), 1);

    // below the limit and back: told again
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(countOf(w.fx.prompter.messages(), kFull), 1);
    QTest::keyClick(box, Qt::Key_C);
    QCOMPARE(countOf(w.fx.prompter.messages(), kFull), 2);

    // a program text over the limit is told once too, however often it changes there
    box->SetText(QString(kMaxTextLength + 10, u'z'));
    box->SetText(QString(kMaxTextLength + 11, u'z'));
    QCOMPARE(countOf(w.fx.prompter.messages(), kFull), 2);
}

// Text() is kept by patching each change into the last one built; after
// keys, pastes, selections replaced, program writes and a large insertion it
// must read as the document does, and each change it announces must turn the
// text before it into the text after it.
void TestEditorBox::textFollowsEveryKindOfChange()
{
    EditorBox box;
    box.resize(300, 200);
    box.show();
    QString before;
    int announced = 0;
    connect(&box, &EditorBox::Change, &box, [&] {
        const EditorBox::TextEdit& edit = box.LastEdit();
        const QString now = box.Text();
        if (edit.known) {
            ++announced;
            QString replayed = before;
            replayed.replace(edit.position, edit.removed.size(), now.mid(edit.position, edit.added));
            QCOMPARE(replayed, now);
            QCOMPARE(before.mid(edit.position, edit.removed.size()), edit.removed);
        }
        before = now;
    });
    const auto check = [&box](const char* step) {
        QString expected = box.document()->toRawText();
        expected.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
        QVERIFY2(box.Text() == expected, step);
        QVERIFY2(box.TextLength() == expected.size(), step);
    };
    const auto select = [&box](int start, int length) {
        box.SetSelStart(start);
        box.SetSelLength(length);
    };

    box.Text();  // a first build: the changes below are patched into it
    QTest::keyClicks(&box, QStringLiteral("salam 3lykm"));
    check("typed into an empty box");
    QTest::keyClick(&box, Qt::Key_Return);
    typeText(&box, QStringLiteral("\u0645\u0631\u062D\u0628\u0627\u00A0x"));
    check("a line break and Arabic typed");
    box.SetSelStart(5);
    QTest::keyClick(&box, Qt::Key_Return);
    QTest::keyClick(&box, Qt::Key_Return);
    check("breaks typed inside a line");
    box.SetSelStart(7);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClick(&box, Qt::Key_Backspace);
    check("backspace over a line break");
    box.SetSelStart(0);
    QTest::keyClick(&box, Qt::Key_Delete);
    check("the first character deleted");
    select(3, 9);
    box.SetSelText(QStringLiteral("one\r\ntwo\rthree\n"));
    check("a selection across a break replaced by three lines");
    select(0, box.TextLength());
    QTest::keyClick(&box, Qt::Key_Delete);
    check("everything deleted");
    QCOMPARE(box.Text(), QString());
    box.SetText(QStringLiteral("a\r\n\r\nb"));
    check("a program write");
    box.SetSelStart(box.TextLength());
    box.SetSelText(QString(2000, u'w') + QStringLiteral("\r\nend"));
    check("a large insertion at the end");
    select(1, 4);
    QTest::keyClicks(&box, QStringLiteral("x"));
    check("typing over a selection holding two breaks");
    box.SetText(QString());
    check("emptied by the program");
    QVERIFY2(announced >= 12, qPrintable(QString::number(announced)));
}

// Long runs of printable ASCII at the ends of an edited paragraph are laid
// out without the shaper. Whatever the edits, no such run may ever cover
// another character: Arabic laid out that way loses its joining.
void TestEditorBox::onlyPlainRunsAreLaidOutUnshaped()
{
    EditorBox box;
    box.resize(300, 200);
    box.show();
    const auto unshaped = [](const QTextLayout::FormatRange& r) {
        return r.format.fontStyleStrategy() & QFont::PreferNoShaping;
    };
    const auto check = [&](const QString& step) {
        for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
            const QString text = block.text();
            for (const QTextLayout::FormatRange& r : block.layout()->formats()) {
                if (!unshaped(r))
                    continue;
                QVERIFY2(r.start >= 0 && r.start + r.length <= text.size(), qPrintable(step));
                for (int i = r.start; i < r.start + r.length; ++i) {
                    const char16_t c = text.at(i).unicode();
                    // and the characters beside another one stay with it
                    const bool besideOther = (i > 0 && (text.at(i - 1).unicode() < 0x20 || text.at(i - 1).unicode() > 0x7E))
                        || (i + 1 < text.size() && (text.at(i + 1).unicode() < 0x20 || text.at(i + 1).unicode() > 0x7E));
                    QVERIFY2(c >= 0x20 && c <= 0x7E && !besideOther,
                             qPrintable(step + QStringLiteral(": position %1 of \"%2\"").arg(i).arg(text)));
                }
            }
        }
    };

    QTest::keyClicks(&box, QStringLiteral("7abibi keef 7alak ya 3amo el yom"));
    QTextLayout* last = box.document()->lastBlock().layout();
    QCOMPARE(last->formats().size(), 1);
    QVERIFY(unshaped(last->formats().first()));
    QCOMPARE(last->formats().first().length, box.document()->lastBlock().length() - 1);

    QRandomGenerator random(20261213);
    const QString pieces[] = {QStringLiteral("salam 3lykm wa ra7mat allah "), QStringLiteral(u"\u0645\u0631\u062D\u0628\u0627 "),
                              QStringLiteral("x"), QStringLiteral(u"\u064B"), QStringLiteral(u"e\u0301"),
                              QStringLiteral(u"1\uFE0F\u20E3"), QStringLiteral("\r\n"), QStringLiteral(u"\U0001F600"),
                              QStringLiteral("\t")};
    for (int step = 0; step < 300; ++step) {
        const int length = box.TextLength();
        const int at = random.bounded(length + 1);
        box.SetSelStart(at);
        box.SetSelLength(random.bounded(4) == 0 ? std::min(length - at, random.bounded(40)) : 0);
        const QString& piece = pieces[random.bounded(int(std::size(pieces)))];
        if (random.bounded(2) == 0)
            box.SetSelText(piece);
        else
            typeText(&box, piece);
        check(QStringLiteral("step %1").arg(step));
        if (QTest::currentTestFailed())
            return;
    }
}

// Whatever an edit changes on the screen is drawn again: each edit's drawn
// area must hold every pixel that differs between whole drawings before and
// after it (a stale line would show the old text).
void TestEditorBox::editsRedrawEveryPixelTheyChange()
{
    EditorBox box;
    box.resize(300, 260);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    PaintRecorder recorder(box.viewport());
    const QString pieces[] = {
        QStringLiteral("salam 3lykm wa ra7mat allah "), QStringLiteral(u"\u0645\u0631\u062D\u0628\u0627 "),
        QStringLiteral(u"\u0628"), QStringLiteral("x"), QStringLiteral(" "), QStringLiteral("."),
        QStringLiteral("123 "),
        QStringLiteral(u"\u064B"), QStringLiteral(u"e\u0301"), QStringLiteral(u"\U0001F600"), QStringLiteral("\t"),
        QStringLiteral("\r\n"), QStringLiteral(u"\u2067"), QStringLiteral(u"\u2069"), QStringLiteral(u"\u202B"),
        QStringLiteral("fi fl "), QStringLiteral("(!) "), QStringLiteral(u"\u0644\u0627")};
    QString start;
    for (int i = 0; i < 6; ++i)
        start += QStringLiteral(u"\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645 hello there 42 ");
    box.SetText(start + QStringLiteral("\r\nshort line\r\n") + start.mid(30));
    QRandomGenerator random(20261214);
    int compared = 0;
    for (int step = 0; step < 400; ++step) {
        QCoreApplication::processEvents();
        QImage before = viewOf(box);
        int scrolled = box.verticalScrollBar()->value();
        const int length = box.TextLength();
        const QString& piece = pieces[random.bounded(int(std::size(pieces)))];
        recorder.start();
        switch (random.bounded(4)) {
        case 0:  // typed where the caret is
            typeText(&box, piece);
            break;
        case 1: {  // put anywhere by a command
            box.SetSelStart(random.bounded(length + 1));
            box.SetSelLength(0);
            box.SetSelText(piece);
            break;
        }
        case 2: {  // a few characters taken away
            const int at = random.bounded(length + 1);
            box.SetSelStart(at);
            box.SetSelLength(std::min(length - at, 1 + random.bounded(6)));
            box.SetSelText(QString());
            break;
        }
        default:  // the caret moved, then typed at
            box.SetSelStart(random.bounded(length + 1));
            box.SetSelLength(0);
            QCoreApplication::processEvents();
            before = viewOf(box);
            scrolled = box.verticalScrollBar()->value();
            recorder.start();
            typeText(&box, piece.left(1));
            break;
        }
        QCoreApplication::processEvents();
        const QRegion drawn = recorder.stop();
        const bool moved = box.verticalScrollBar()->value() != scrolled
            || box.viewport()->size() != before.deviceIndependentSize().toSize();
        if (moved)
            continue;  // the view was scrolled or narrowed by its scroll bar, which moves what it drew
        ++compared;
        const QString fault = undrawnChange(before, viewOf(box), drawn);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("step %1: %2 in \"%3\"").arg(step).arg(fault, box.Text())));
    }
    QVERIFY(compared > 200);
}

// Cases where an edit changes lines other than its own, though those lines
// keep their characters: the random edits above seldom make them.
void TestEditorBox::editsRedrawTheLinesTheyChange_data()
{
    // The edit goes at the start of the first line from `line` on with room
    // for it (so that no line after it changes its words, and the view below
    // stays), at the paragraph's end for -1, or after its first override mark
    // for -2; it takes out `removed` characters before that place.
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<bool>("leftAligned");
    QTest::addColumn<int>("width");
    const QString beh = QStringLiteral(u"\u0628");
    const QString marhaba = QStringLiteral(u"\u0645\u0631\u062D\u0628\u0627");
    // The paragraph becomes right-to-left: each line's space at its end moves to its left.
    QTest::addRow("first letter") << QStringLiteral("hello world ").repeated(30) << 0 << 0 << beh << true << 300;
    // "!" between two Latin words is Latin; before an Arabic letter, it goes the
    // paragraph's way, at the end of the line before the insertion.
    QTest::addRow("punctuation before the line's end")
        << marhaba + u' ' + QStringLiteral("abc! defgh! ij! klmnopq! ").repeated(20) + marhaba << 2 << 0 << beh
        << false << 300;
    // The Latin end of a paragraph grows long enough to be laid out unshaped, over two lines.
    QTest::addRow("Latin end laid out anew") << marhaba + QStringLiteral(" ffi ffl fi ffi ") << -1 << 0
                                             << QStringLiteral("f") << false << 80;
    // Without its left-to-right override, the Arabic after it reads the other way on every line.
    QTest::addRow("override taken out")
        << marhaba + QStringLiteral(u" \u202D")
               + QStringLiteral(u"\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645 ").repeated(15)
        << -2 << 1 << QString() << false << 300;
}

void TestEditorBox::editsRedrawTheLinesTheyChange()
{
    QFETCH(QString, paragraph);
    QFETCH(int, line);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    QFETCH(bool, leftAligned);
    QFETCH(int, width);
    EditorBox box;
    if (leftAligned)
        box.SetAlignment(Qt::AlignLeft);
    box.resize(width, 400);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    PaintRecorder recorder(box.viewport());
    box.SetText(paragraph);
    const QTextBlock block = box.document()->firstBlock();
    const QTextLayout* layout = block.layout();
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + block.length() - 1);
    // A few widths are tried until a line has room (the fonts decide where lines end).
    const qreal room = box.fontMetrics().horizontalAdvance(inserted) + 2;
    bool placed = line == -1;
    if (line == -2) {
        cursor.setPosition(block.position() + int(paragraph.indexOf(QChar(0x202D))) + 1);
        placed = true;
    }
    for (int tried = 0; !placed && tried < 12; ++tried) {
        box.resize(width + 4 * tried, 400);
        QCoreApplication::processEvents();
        for (int i = line; i < layout->lineCount() - 1 && !placed; ++i) {
            if (layout->lineAt(i).width() - layout->lineAt(i).naturalTextWidth() >= room) {
                cursor.setPosition(block.position() + layout->lineAt(i).textStart());
                placed = true;
            }
        }
    }
    QVERIFY(placed);
    QCoreApplication::processEvents();
    QVERIFY(layout->lineCount() > 1);
    const int lines = layout->lineCount();
    const QImage before = viewOf(box);
    recorder.start();
    cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, removed);
    cursor.insertText(inserted);
    QCoreApplication::processEvents();
    const QRegion drawn = recorder.stop();
    QCOMPARE(layout->lineCount(), lines);  // else the whole view is drawn again
    const QString fault = undrawnChange(before, viewOf(box), drawn);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// The point of drawing in part: a key typed at the end of a paragraph that
// fills the view draws its last line again, not the whole paragraph; so does
// Backspace (keys "\b").
void TestEditorBox::typingAtTheEndOfALongParagraphRedrawsItsLastLine_data()
{
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<QString>("keys");
    QTest::addRow("Latin") << QStringLiteral("salam 3lykm keef el 7al ") << QStringLiteral("ya 3amo ");
    QTest::addRow("Arabic") << QStringLiteral(u"\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645 ")
                            << QStringLiteral(u"\u0628\u064A\u062A \u0643\u0628\u064A\u0631 ");
    QTest::addRow("Latin after Arabic") << QStringLiteral(u"\u0645\u0631\u062D\u0628\u0627 salam 3lykm ")
                                        << QStringLiteral("keef 7alak ");
    QTest::addRow("Backspace after Arabic") << QStringLiteral(u"\u0645\u0631\u062D\u0628\u0627 salam 3lykm ")
                                            << QStringLiteral("\b\b\b\b\b\b\b\b\b\b");
}

void TestEditorBox::typingAtTheEndOfALongParagraphRedrawsItsLastLine()
{
    QFETCH(QString, paragraph);
    QFETCH(QString, keys);
    EditorBox box;
    box.resize(300, 260);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    PaintRecorder recorder(box.viewport());
    box.SetText(QStringLiteral("first line\r\n") + paragraph.repeated(40));
    box.moveCursor(QTextCursor::End);
    QCoreApplication::processEvents();
    const QTextBlock block = box.document()->lastBlock();
    const qreal lineHeight = block.layout()->lineAt(0).height();
    int compared = 0;
    int narrow = 0;
    for (int i = 0; i < 3 * keys.size(); ++i) {
        const int lines = block.layout()->lineCount();
        const int scrolled = box.verticalScrollBar()->value();
        const QImage before = viewOf(box);
        recorder.start();
        if (keys.at(i % keys.size()) == u'\b')
            QTest::keyClick(&box, Qt::Key_Backspace);
        else
            typeText(&box, keys.at(i % keys.size()));
        QCoreApplication::processEvents();
        const QRegion drawn = recorder.stop();
        if (block.layout()->lineCount() != lines || box.verticalScrollBar()->value() != scrolled)
            continue;  // a new line: the view below it moves
        ++compared;
        const QString fault = undrawnChange(before, viewOf(box), drawn);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("key %1: %2").arg(i).arg(fault)));
        if (drawn.boundingRect().height() <= 2 * lineHeight)
            ++narrow;
    }
    // A key may also change how a word on the line before is laid out (when
    // the Latin end of the paragraph grows long enough to be laid out without
    // the shaper), which draws that line too.
    QVERIFY(compared > 2 * keys.size());
    QVERIFY2(narrow >= compared - 1,
             qPrintable(QStringLiteral("%1 of %2 keys drew one line").arg(narrow).arg(compared)));
}

QTEST_MAIN(TestEditorBox)
#include "tst_editorbox.moc"
