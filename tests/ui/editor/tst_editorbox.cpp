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
#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

namespace {

const QString kFull = QStringLiteral("Sorry, Text is too large.");
const QString kPasteTooLarge = QStringLiteral("Sorry, Memory text is too large.");

int countOf(const QStringList& list, const QString& item) { return int(list.count(item)); }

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

QTEST_MAIN(TestEditorBox)
#include "tst_editorbox.moc"
