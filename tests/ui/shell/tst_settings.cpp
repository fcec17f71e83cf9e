// The settings store seen through the main window: what Exit writes, what the
// next start reads back, the Font, Color and alignment commands, Reset Settings.
#include "ui/editor/EditorBox.h"
#include "ui/shell/Application.h"
#include "ui/shell/MainWindow.h"
#include "ui/editor/EditorController.h"
#include "ui/commands/CommandRegistry.h"
#include "core/document/Document.h"
#include "ui/editor/EditorAppearance.h"
#include "ui/shell/WindowSettings.h"
#include "core/settings/SettingsStore.h"
#include "support/AppFixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// Reads a key from the Options section through the store's own reader; every on-disk check in this
// file uses it.
QString option(const char* key) { return GetSetting(QStringLiteral("Options"), QString::fromLatin1(key)); }

// Lists the keys on disk through a separate QSettings opened on the settings file, so an empty
// list means nothing has been written, whatever the store caches.
QStringList storedKeys()
{
    QSettings s(SettingsFilePath(), QSettings::IniFormat);
    return s.allKeys();
}

// Waits only for exposure, not activation, since these tests send no keys to the window.
void showAndWait(Application& app)
{
    app.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&app.window()));
}

// A position well inside the 640x480 screen that xvfb-run gives by default.
const QPoint kMovedTo(60, 40);

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void firstRunStartsWithTheDesignLook();
    void fontColourAndPositionSurviveExit();
    void minimisedWindowKeepsThePreviousPosition();
    void positionOffEveryScreenIsIgnored();
    void cancelledDialogStillMarksFontsChanged_data();
    void cancelledDialogStillMarksFontsChanged();
    void fontDialogOpensOnTheFontDrawn();
    void eachStoredAttributeAppliesOnItsOwn_data();
    void eachStoredAttributeAppliesOnItsOwn();
    void colourSetting_data();
    void colourSetting();
    void settingToBool_data();
    void settingToBool();
    void alignmentCommands_data();
    void alignmentCommands();
    void mixedParagraphsTakeTheirOwnDirection_data();
    void mixedParagraphsTakeTheirOwnDirection();
    void caretMovesVisuallyInEachParagraph_data();
    void caretMovesVisuallyInEachParagraph();
    void resetSettingsLeavesNothingBehind();
    void resetSettingsAnsweredNoChangesNothing();
    void oversizedSettingsFileIsNotParsed_data();
    void oversizedSettingsFileIsNotParsed();
    void failedSettingsWriteIsToldOncePerStreak();
    void resetSettingsEscapeChangesNothing_data();
    void resetSettingsEscapeChangesNothing();
};

// A fresh store gives Tahoma 9.75 and the ink 0x0F0F0F. It marks neither Fonts nor AppDimensions
// as changed, writes no key, and asks nothing.
void TestSettings::firstRunStartsWithTheDesignLook()
{
    GuiFixture fx;
    Application app;
    app.load(QString());
    QCOMPARE(app.editor()->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(app.editor()->font().pointSizeF(), 9.75);
    QCOMPARE(EditorTextColor(app.editor()), QColor(0x0F, 0x0F, 0x0F));
    QVERIFY(!SettingChanged(QStringLiteral("Fonts")));
    QVERIFY(!SettingChanged(QStringLiteral("AppDimensions")));
    QVERIFY(storedKeys().isEmpty());
    QVERIFY(fx.prompter.asked.isEmpty());
}

// The first run moves the window, picks a font and a colour through the scripted dialogs, then
// runs Exit. The file must hold each attribute, and a second Application reading the same store
// must restore all of them.
void TestSettings::fontColourAndPositionSurviveExit()
{
    GuiFixture fx;
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSizeF(14.5);
    chosen.setBold(true);
    chosen.setItalic(true);
    chosen.setStrikeOut(true);
    chosen.setUnderline(false);
    const QColor ink(0x12, 0x34, 0x56);
    {
        // The scope destroys the first Application before the second is built, so the second can
        // only see what Exit wrote.
        Application first;
        first.load(QString());
        showAndWait(first);
        first.window().move(kMovedTo);
        QTRY_COMPARE(first.window().pos(), kMovedTo);
        fx.prompter.answerFont(chosen);
        first.commands().run(cmd::font);
        fx.prompter.answerColor(ink);
        first.commands().run(cmd::color);
        QCOMPARE(first.editor()->font().family(), chosen.family());
        QCOMPARE(EditorTextColor(first.editor()), ink);
        first.exit();
        QVERIFY(!first.window().isVisible());
    }
    QCOMPARE(option("AppDimensions"), QStringLiteral("Changed"));
    QCOMPARE(option("Fonts"), QStringLiteral("Changed"));
    // The position is stored as pixels times 15, so (60, 40) is written as 900 and 600.
    QCOMPARE(option("AppDimensionsX"), QString::number(kMovedTo.x() * 15));
    QCOMPARE(option("AppDimensionsY"), QString::number(kMovedTo.y() * 15));
    QCOMPARE(option("FontName"), chosen.family());
    QCOMPARE(option("FontSize"), QStringLiteral("14.5"));
    QCOMPARE(option("FontBold"), QStringLiteral("True"));
    QCOMPARE(option("FontItalic"), QStringLiteral("True"));
    QCOMPARE(option("FontStrikethru"), QStringLiteral("True"));
    QCOMPARE(option("FontUnderline"), QStringLiteral("False"));
    // With red in the low byte, the ink (0x12, 0x34, 0x56) becomes 0x563412, which is 5649426.
    QCOMPARE(option("Color"), QString::number(0x563412));  // &H00BBGGRR

    Application second;
    second.load(QString());
    QCOMPARE(second.window().pos(), kMovedTo);
    const QFont font = second.editor()->font();
    QCOMPARE(font.family(), chosen.family());
    QCOMPARE(font.pointSizeF(), 14.5);
    QVERIFY(font.bold());
    QVERIFY(font.italic());
    QVERIFY(font.strikeOut());
    QVERIFY(!font.underline());
    QCOMPARE(EditorTextColor(second.editor()), ink);
}

// Three runs. The first stores (60, 40). The second moves the window to (110, 70) and minimises it
// before Exit, and the stored position must stay (60, 40). The third restores (60, 40) and still
// uses the design font.
void TestSettings::minimisedWindowKeepsThePreviousPosition()
{
    GuiFixture fx;
    {
        Application first;
        first.load(QString());
        showAndWait(first);
        first.window().move(kMovedTo);
        QTRY_COMPARE(first.window().pos(), kMovedTo);
        first.exit();
    }
    {
        Application second;
        second.load(QString());
        showAndWait(second);
        QCOMPARE(second.window().pos(), kMovedTo);
        second.window().move(kMovedTo + QPoint(50, 30));
        QTRY_COMPARE(second.window().pos(), kMovedTo + QPoint(50, 30));
        second.window().showMinimized();
        QVERIFY(second.window().isMinimized());
        second.exit();
    }
    QCOMPARE(option("AppDimensionsX"), QString::number(kMovedTo.x() * 15));
    QCOMPARE(option("AppDimensionsY"), QString::number(kMovedTo.y() * 15));
    // no font was ever chosen: the position alone is stored
    QVERIFY(option("FontName").isEmpty());
    Application third;
    third.load(QString());
    QCOMPARE(third.window().pos(), kMovedTo);
    QCOMPARE(third.editor()->font().family(), QStringLiteral("Tahoma"));
}

// Stored X and Y of 150000 are 10000 pixels, off every screen, so loading leaves the window where
// it was.
void TestSettings::positionOffEveryScreenIsIgnored()
{
    GuiFixture fx;
    SaveSetting(QStringLiteral("Options"), QStringLiteral("AppDimensionsX"), QStringLiteral("150000"));
    SaveSetting(QStringLiteral("Options"), QStringLiteral("AppDimensionsY"), QStringLiteral("150000"));
    Application app;
    // The position is read before load, so the check proves load did not move the window.
    const QPoint before = app.window().pos();
    app.load(QString());
    QCOMPARE(app.window().pos(), before);

    // one pixel short of off-screen still counts as reachable
    SaveSetting(QStringLiteral("Options"), QStringLiteral("AppDimensionsX"), QString::number(30 * 15));
    SaveSetting(QStringLiteral("Options"), QStringLiteral("AppDimensionsY"), QStringLiteral("0"));
    // WindowPosition applies the stored position again without a new load: 30 times 15 is stored
    // as 450 and comes back as x 30.
    WindowPosition(&app.window(), false);
    QCOMPARE(app.window().pos(), QPoint(30, 0));
}

void TestSettings::cancelledDialogStillMarksFontsChanged_data()
{
    QTest::addColumn<QString>("command");
    QTest::addRow("Font") << QStringLiteral("MNfont");
    QTest::addRow("Color") << QStringLiteral("mnucolor");
}

// Cancelling the Font or the Color dialog leaves font and colour unchanged but still writes
// Fonts=Changed. Exactly one question is asked.
void TestSettings::cancelledDialogStillMarksFontsChanged()
{
    QFETCH(QString, command);
    GuiFixture fx;
    Application app;
    app.load(QString());
    const QFont fontBefore = app.editor()->font();
    const QColor colourBefore = EditorTextColor(app.editor());
    fx.prompter.answerCancel();
    app.commands().run(command);
    QCOMPARE(fx.prompter.asked.size(), 1);
    QCOMPARE(app.editor()->font(), fontBefore);
    QCOMPARE(EditorTextColor(app.editor()), colourBefore);
    QCOMPARE(option("Fonts"), QStringLiteral("Changed"));
}

// The editor asks for Tahoma; the dialog opens on the family that really draws
// the text (an installed one it can select), in the editor's size and effects.
void TestSettings::fontDialogOpensOnTheFontDrawn()
{
    GuiFixture fx;
    Application app;
    app.load(QString());
    QFont bold = app.editor()->font();
    bold.setBold(true);
    app.editor()->setFont(bold);
    fx.prompter.answerCancel();
    app.commands().run(cmd::font);
    // lastInitialFont is the font the scripted prompter was asked to start the dialog from.
    const QFont initial = fx.prompter.lastInitialFont;
    // QFontInfo reports the family actually matched for the editor's font, which can differ from
    // the requested Tahoma.
    QCOMPARE(initial.family(), QFontInfo(app.editor()->font()).family());
    QVERIFY2(QFontDatabase::families().contains(initial.family()), qPrintable(initial.family()));
    QCOMPARE(initial.pointSizeF(), app.editor()->font().pointSizeF());
    QVERIFY(initial.bold());
}

// Each row stores one key; all other attributes must keep the design values. Unreadable values
// fall back too: a size of abc or 0 keeps 9.75, a bold of maybe stays false, and a negative or
// textual colour keeps the design ink.
void TestSettings::eachStoredAttributeAppliesOnItsOwn_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("colour");

    const QString tahoma = QStringLiteral("Tahoma");
    const QColor design(0x0F, 0x0F, 0x0F);
    QTest::addRow("FontName=Serif") << "FontName" << "Serif" << "Serif" << 9.75 << false << design;
    QTest::addRow("FontName empty") << "FontName" << "" << tahoma << 9.75 << false << design;
    QTest::addRow("FontSize=12") << "FontSize" << "12" << tahoma << 12.0 << false << design;
    QTest::addRow("FontSize=abc") << "FontSize" << "abc" << tahoma << 9.75 << false << design;
    QTest::addRow("FontSize=0") << "FontSize" << "0" << tahoma << 9.75 << false << design;
    QTest::addRow("FontBold=True") << "FontBold" << "True" << tahoma << 9.75 << true << design;
    QTest::addRow("FontBold=true") << "FontBold" << "true" << tahoma << 9.75 << true << design;
    // -1 counts as true, as do True and true.
    QTest::addRow("FontBold=-1") << "FontBold" << "-1" << tahoma << 9.75 << true << design;
    QTest::addRow("FontBold=maybe") << "FontBold" << "maybe" << tahoma << 9.75 << false << design;
    // 255 gives red and 16711680, that is 0xFF0000, gives blue, because the stored number keeps
    // red in its low byte.
    QTest::addRow("Color=255") << "Color" << "255" << tahoma << 9.75 << false << QColor(255, 0, 0);
    QTest::addRow("Color=16711680") << "Color" << "16711680" << tahoma << 9.75 << false << QColor(0, 0, 255);
    QTest::addRow("Color=-2147483640") << "Color" << "-2147483640" << tahoma << 9.75 << false << design;
    QTest::addRow("Color=red") << "Color" << "red" << tahoma << 9.75 << false << design;
}

// Every row also sets Fonts to Changed before the one key under test is written.
void TestSettings::eachStoredAttributeAppliesOnItsOwn()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, family);
    QFETCH(double, size);
    QFETCH(bool, bold);
    QFETCH(QColor, colour);
    GuiFixture fx;
    SaveSetting(QStringLiteral("Options"), QStringLiteral("Fonts"), QStringLiteral("Changed"));
    SaveSetting(QStringLiteral("Options"), key, value);
    Application app;
    app.load(QString());
    QCOMPARE(app.editor()->font().family(), family);
    QCOMPARE(app.editor()->font().pointSizeF(), size);
    QCOMPARE(app.editor()->font().bold(), bold);
    QCOMPARE(EditorTextColor(app.editor()), colour);
}

// The accepted range runs from 0 to 16777215 (0xFFFFFF). Above it, negative, fractional or empty
// text gives an invalid QColor. 986895 is 0x0F0F0F, the design ink.
void TestSettings::colourSetting_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::addRow("0") << "0" << QColor(0, 0, 0);
    QTest::addRow("986895 (the design colour)") << "986895" << QColor(0x0F, 0x0F, 0x0F);
    QTest::addRow("16777215") << "16777215" << QColor(255, 255, 255);
    QTest::addRow("16777216") << "16777216" << QColor();
    QTest::addRow("-1") << "-1" << QColor();
    QTest::addRow("12.5") << "12.5" << QColor();
    QTest::addRow("empty") << "" << QColor();
}

void TestSettings::colourSetting()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QCOMPARE(ColorFromSetting(text), colour);
    // Only valid colours are written back, and they must give the same text they were read from.
    if (colour.isValid())
        QCOMPARE(ColorToSetting(colour), text);
}

// True and FALSE in any case, and 0 and 1, are readable. Empty text and yes read as false, and ok
// is cleared.
void TestSettings::settingToBool_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("value");
    QTest::addColumn<bool>("readable");
    QTest::addRow("True") << "True" << true << true;
    QTest::addRow("FALSE") << "FALSE" << false << true;
    QTest::addRow("0") << "0" << false << true;
    QTest::addRow("1") << "1" << true << true;
    QTest::addRow("empty") << "" << false << false;
    QTest::addRow("yes") << "yes" << false << false;
}

void TestSettings::settingToBool()
{
    QFETCH(QString, text);
    QFETCH(bool, value);
    QFETCH(bool, readable);
    // ok starts opposite to the expected result, so the check proves SettingToBool writes ok
    // whichever way it goes.
    bool ok = !readable;
    QCOMPARE(SettingToBool(text, &ok), value);
    QCOMPARE(ok, readable);
}

// Each row names a command, a one-line text and the side where that line must end up.
void TestSettings::alignmentCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("side");
    const QString arabic = QStringLiteral("\u0633\u0644\u0627\u0645");
    // the commands are absolute: Left puts an Arabic text on the left too
    QTest::addRow("left, Latin") << "mnuleft" << "abc" << "left";
    QTest::addRow("left, Arabic") << "mnuleft" << arabic << "left";
    QTest::addRow("right, Latin") << "mnuright" << "abc" << "right";
    QTest::addRow("right, Arabic") << "mnuright" << arabic << "right";
    QTest::addRow("center, Latin") << "mnucenter" << "abc" << "centre";
}

// Runs the command on a one-line text, forces the layout, and locates the line. Left means its
// left edge is under 10 pixels. Right means its right edge is within 20 pixels of the viewport
// width. Centre means its middle is within 15 pixels of half the width.
void TestSettings::alignmentCommands()
{
    QFETCH(QString, command);
    QFETCH(QString, text);
    QFETCH(QString, side);
    GuiFixture fx;
    Application app;
    app.load(QString());
    showAndWait(app);
    app.editor()->SetText(text);
    if (command == QLatin1String("mnuleft"))
        app.commands().run(cmd::alignCenter);  // so that Left has something to undo
    app.commands().run(command);
    QApplication::processEvents();
    const QTextBlock block = app.editor()->document()->firstBlock();
    app.editor()->document()->documentLayout()->blockBoundingRect(block);  // lays the block out
    // The paragraph must be a single line, so lineAt(0) stands for the whole of it.
    QVERIFY(block.layout() && block.layout()->lineCount() == 1);
    const QRectF line = block.layout()->lineAt(0).naturalTextRect();
    const qreal width = app.editor()->viewport()->width();
    if (side == QLatin1String("left"))
        QVERIFY2(line.left() < 10, qPrintable(QString::number(line.left())));
    else if (side == QLatin1String("right"))
        QVERIFY2(line.right() > width - 20, qPrintable(QString::number(line.right())));
    else
        QVERIFY2(qAbs(line.center().x() - width / 2) < 15, qPrintable(QString::number(line.center().x())));
}

namespace {

// The side each paragraph's line sits on: l, r or c(entre).
QString sidesOf(EditorBox* editor)
{
    // Builds one letter per paragraph, using the same thresholds as alignmentCommands and testing
    // left first, then right, then centre. It returns a sentence naming the block instead of
    // letters when a block is not laid out on one line, so the comparison fails with that text.
    QString sides;
    const qreal width = editor->viewport()->width();
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next()) {
        editor->document()->documentLayout()->blockBoundingRect(block);  // lays the block out
        if (!block.layout() || block.layout()->lineCount() != 1)
            return QStringLiteral("block %1 not laid out on one line").arg(block.blockNumber());
        const QRectF line = block.layout()->lineAt(0).naturalTextRect();
        if (line.left() < 10)
            sides += u'l';
        else if (line.right() > width - 20)
            sides += u'r';
        else if (qAbs(line.center().x() - width / 2) < 15)
            sides += u'c';
        else
            sides += u'?';
    }
    return sides;
}

// Builds one letter per paragraph: R for a right-to-left block, L otherwise.
QString directionsOf(EditorBox* editor)
{
    QString directions;
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next())
        directions += block.textDirection() == Qt::RightToLeft ? u'R' : u'L';
    return directions;
}

// Two right-to-left strings used as paragraphs below.
const QString kSalam = QStringLiteral("\u0633\u0644\u0627\u0645");
const QString kMarhaba = QStringLiteral("\u0645\u0631\u062D\u0628\u0627");

} // namespace

// Each paragraph takes its own direction. At start-up each line sits on the side of its direction,
// giving rll for an Arabic line over two English lines. An explicit Left, Right or Center puts
// every line on that side whatever its direction.
void TestSettings::mixedParagraphsTakeTheirOwnDirection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("command");  // "" for the start-up alignment
    QTest::addColumn<QString>("directions");
    QTest::addColumn<QString>("sides");
    const QString arabicThenEnglish = kMarhaba + QStringLiteral("\r\nHello, world!\r\n(1) test.");
    QTest::addRow("Arabic then English, at start-up") << arabicThenEnglish << "" << "RLL" << "rll";
    QTest::addRow("Arabic then English, Left") << arabicThenEnglish << "mnuleft" << "RLL" << "lll";
    QTest::addRow("Arabic then English, Right") << arabicThenEnglish << "mnuright" << "RLL" << "rrr";
    QTest::addRow("Arabic then English, Center") << arabicThenEnglish << "mnucenter" << "RLL" << "ccc";
    const QString englishThenArabic = QStringLiteral("Hello\r\n") + kSalam + QStringLiteral(" abc");
    QTest::addRow("English then Arabic with a Latin word, at start-up") << englishThenArabic << "" << "LR" << "lr";
    QTest::addRow("English then Arabic with a Latin word, Left") << englishThenArabic << "mnuleft" << "LR" << "ll";
    QTest::addRow("English then Arabic with a Latin word, Right") << englishThenArabic << "mnuright" << "LR" << "rr";
    // digits and punctuation are weak: the first letter decides
    QTest::addRow("digits before Arabic") << QStringLiteral("123 ") + kSalam + QStringLiteral("\r\n(2) ") + kSalam
                                          << "" << "RR" << "rr";
    QTest::addRow("digits before English under Arabic") << kSalam + QStringLiteral("\r\n42 is") << "" << "RL" << "rl";
    QTest::addRow("Velotra under Arabic") << kSalam + QStringLiteral("\r\nmr7ba") << "" << "RL" << "rl";
    QTest::addRow("only digits under Arabic") << kSalam + QStringLiteral("\r\n2026") << "" << "RL" << "rl";
}

// After the first checks, a new paragraph of right-to-left text typed at the end must also be R,
// so the direction string grows by one letter.
void TestSettings::mixedParagraphsTakeTheirOwnDirection()
{
    QFETCH(QString, text);
    QFETCH(QString, command);
    QFETCH(QString, directions);
    QFETCH(QString, sides);
    GuiFixture fx;
    Application app;
    app.load(QString());
    showAndWait(app);
    app.editor()->SetText(text);
    if (!command.isEmpty())
        app.commands().run(command);
    QApplication::processEvents();
    QCOMPARE(directionsOf(app.editor()), directions);
    QCOMPARE(sidesOf(app.editor()), sides);
    // a paragraph typed under the others takes its own direction as well
    QTextCursor end = app.editor()->textCursor();
    end.movePosition(QTextCursor::End);
    app.editor()->setTextCursor(end);
    QTest::keyClick(app.editor(), Qt::Key_Return);
    typeText(app.editor(), kSalam);
    QCOMPARE(directionsOf(app.editor()), directions + u'R');
}

// The caret starts two characters into block 0, which is right-to-left, or block 1, which is
// left-to-right.
void TestSettings::caretMovesVisuallyInEachParagraph_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("step");  // the change of the caret's position in its paragraph
    QTest::addRow("Left in Arabic goes on in the text") << 0 << int(Qt::Key_Left) << 1;
    QTest::addRow("Right in Arabic goes back") << 0 << int(Qt::Key_Right) << -1;
    QTest::addRow("Left in English goes back") << 1 << int(Qt::Key_Left) << -1;
    QTest::addRow("Right in English goes on") << 1 << int(Qt::Key_Right) << 1;
}

// In a right-to-left paragraph, Left moves the caret forward in the text (+1) while it moves left
// on the screen. The test checks both the logical step and the screen x.
void TestSettings::caretMovesVisuallyInEachParagraph()
{
    QFETCH(int, block);
    QFETCH(int, key);
    QFETCH(int, step);
    GuiFixture fx;
    Application app;
    app.load(QString());
    showAndWait(app);
    app.editor()->SetText(kMarhaba + QStringLiteral("\r\nHello"));
    const QTextBlock paragraph = app.editor()->document()->findBlockByNumber(block);
    QTextCursor caret = app.editor()->textCursor();
    caret.setPosition(paragraph.position() + 2);
    app.editor()->setTextCursor(caret);
    const qreal xBefore = app.editor()->cursorRect().center().x();
    QTest::keyClick(app.editor(), Qt::Key(key));
    QCOMPARE(app.editor()->textCursor().position(), paragraph.position() + 2 + step);
    // and on the screen it went the way of the arrow
    const qreal xAfter = app.editor()->cursorRect().center().x();
    QVERIFY2(key == Qt::Key_Left ? xAfter < xBefore : xAfter > xBefore,
             qPrintable(QStringLiteral("%1 -> %2").arg(xBefore).arg(xAfter)));
}

// Seeds the store, temporary files, a recent list and an autosave, then answers Yes to the reset
// and No to saving. Both questions must appear in order, the run must end through Exit, and the
// store must be empty, even after a later Exit. On the next start nothing is restored.
void TestSettings::resetSettingsLeavesNothingBehind()
{
    GuiFixture fx;
    SaveSetting(QStringLiteral("Options"), QStringLiteral("Fonts"), QStringLiteral("Changed"));
    SaveSetting(QStringLiteral("Options"), QStringLiteral("FontName"), QStringLiteral("Serif"));
    SaveSetting(QStringLiteral("Options"), QStringLiteral("AppDimensions"), QStringLiteral("Changed"));
    SaveSetting(QStringLiteral("Words"), QStringLiteral("Count"), QStringLiteral("25000"));
    {
        Application app;
        app.load(QString());
        showAndWait(app);
        fx.writeBytes(QStringLiteral("temp/a.tmp"), "x");
        fx.writeBytes(QStringLiteral("temp/b.TMP.keep"), "x");
        fx.writeBytes(QStringLiteral("temp/note.txt"), "x");
        fx.writeBytes(QStringLiteral("data/rcntfils.ini"), "[Recent Files]\r\nRecentFile1=/tmp/a.txt\r\n");
        app.editor()->SetText(QStringLiteral("unsaved words"));
        fx.writeBytes(QStringLiteral("data/vltrsave.dat"), "unsaved words");
        app.document().markModified();

        fx.prompter.answer(QMessageBox::Yes);  // reset?
        fx.prompter.answer(QMessageBox::No);   // save changes?
        app.commands().run(cmd::resetSettings);

        QCOMPARE(fx.prompter.messages(),
                 QStringList({QStringLiteral("Restart Velotra Required! Are you sure?"),
                              QStringLiteral("Do you want to save changes?")}));
        // The reset question is critical, with No as its default button, so a plain Enter would
        // not reset.
        const PromptRequest& ask = fx.prompter.asked.first().message;
        QCOMPARE(ask.title, QStringLiteral("Reset settings"));
        QCOMPARE(ask.icon, QMessageBox::Critical);
        QCOMPARE(ask.defaultButton, QMessageBox::No);
        QVERIFY(app.isEnding());
        QVERIFY(!app.window().isVisible());  // the reset ends with Exit
        QVERIFY(storedKeys().isEmpty());

        // a later Exit of the same run still writes nothing
        app.exit();
        QVERIFY(storedKeys().isEmpty());
        QVERIFY(!app.commands().action(cmd::recentFilesSeparator)->isVisible());
    }
    // Only a.tmp is removed: b.TMP.keep ends in .keep and note.txt in .txt, so only names ending
    // in the temporary suffix go.
    QVERIFY(!QFile::exists(fx.path(QStringLiteral("temp/a.tmp"))));
    QVERIFY(QFile::exists(fx.path(QStringLiteral("temp/b.TMP.keep"))));
    QVERIFY(QFile::exists(fx.path(QStringLiteral("temp/note.txt"))));
    QVERIFY(!QFile::exists(fx.path(QStringLiteral("data/vltrsave.dat"))));
    // The recent-files file may remain, but it must no longer list a.txt.
    QVERIFY(!fx.readBytes(QStringLiteral("data/rcntfils.ini")).contains("a.txt"));

    // the next run: design font, nothing restored
    Application next;
    next.load(QString());
    QCOMPARE(next.editor()->font().family(), QStringLiteral("Tahoma"));
    QVERIFY(next.editor()->Text().isEmpty());
    QVERIFY(!next.commands().action(cmd::recentFile1)->isVisible());
    QVERIFY(!next.commands().action(cmd::openRecentMenu)->isEnabled());
    QVERIFY(!SettingChanged(QStringLiteral("AppDimensions")));
}

// Answering No asks only the one question. The window, the text, the temporary file and the Fonts
// flag all stay as they were.
void TestSettings::resetSettingsAnsweredNoChangesNothing()
{
    GuiFixture fx;
    SaveSetting(QStringLiteral("Options"), QStringLiteral("Fonts"), QStringLiteral("Changed"));
    Application app;
    app.load(QString());
    showAndWait(app);
    app.editor()->SetText(QStringLiteral("kept"));
    fx.writeBytes(QStringLiteral("temp/a.tmp"), "x");
    fx.prompter.answer(QMessageBox::No);
    app.commands().run(cmd::resetSettings);
    QCOMPARE(fx.prompter.asked.size(), 1);
    QVERIFY(app.window().isVisible());
    QVERIFY(!app.isEnding());
    QCOMPARE(app.editor()->Text(), QStringLiteral("kept"));
    QVERIFY(QFile::exists(fx.path(QStringLiteral("temp/a.tmp"))));
    QVERIFY(SettingChanged(QStringLiteral("Fonts")));
}

namespace {
// Counts the messages that contain part; each bool adds 0 or 1.
int messagesContaining(const ScriptedPrompter& prompter, const QString& part)
{
    int n = 0;
    for (const QString& text : prompter.messages())
        n += text.contains(part);
    return n;
}
} // namespace

// One size just past the 1 MB limit, and one far past it.
void TestSettings::oversizedSettingsFileIsNotParsed_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addRow("just over 1 MB") << qint64(1024 * 1024 + 1);
    QTest::addRow("50 MB") << qint64(50) * 1024 * 1024;
}

// The file is built to exactly size bytes: a 26-byte header, then 1026-byte comment lines while
// they fit, then semicolons. For 1048577 that is 1021 lines reaching 1047572 bytes, plus 1005
// semicolons. The file must not be parsed, must be reported once, and must be kept aside while new
// writes start a small file.
void TestSettings::oversizedSettingsFileIsNotParsed()
{
    QFETCH(qint64, size);
    GuiFixture fx;
    // a valid file: parsed, it would mark the fonts as changed
    QByteArray content = "[Options]\r\nFonts=Changed\r\n";
    const QByteArray padding = "; " + QByteArray(1022, 'x') + "\r\n";
    while (content.size() + padding.size() <= size)
        content += padding;
    content += QByteArray(size - content.size(), ';');
    const QString file = fx.writeBytes(QStringLiteral("config/velotra/velotra.ini"), content);
    QCOMPARE(SettingsFilePath(), file);

    Application app;
    app.editor()->setFocus();
    QTest::keyClicks(app.editor(), QStringLiteral("abc"));  // the command state reads Options/Fonts at every key
    // Read twice after several keystrokes, the key stays empty and the size warning is still
    // counted once below, so repeated reads do not report again.
    QCOMPARE(option("Fonts"), QString());
    QCOMPARE(option("Fonts"), QString());
    const QString tooLarge = QStringLiteral("larger than 1 MB");
    QCOMPARE(messagesContaining(fx.prompter, tooLarge), 1);
    QVERIFY2(fx.prompter.lastMessage().text.contains(file), qPrintable(fx.prompter.lastMessage().text));
    // the user's file is kept aside whole; the settings go on from their defaults
    QCOMPARE(QFileInfo(file + QStringLiteral(".too-large")).size(), size);
    SaveSetting(QStringLiteral("Options"), QStringLiteral("Fonts"), QStringLiteral("Changed"));
    QCOMPARE(option("Fonts"), QStringLiteral("Changed"));
    QVERIFY(QFileInfo(file).size() < 1024);
    QCOMPARE(messagesContaining(fx.prompter, tooLarge), 1);
}

// A folder in the file's place makes every write fail: two failing writes give one message. A
// successful write ends the streak, so after the folder returns, a failing delete gives a second
// message.
void TestSettings::failedSettingsWriteIsToldOncePerStreak()
{
    GuiFixture fx;
    Application app;
    const QString file = SettingsFilePath();
    const QString cannotSave = QStringLiteral("The settings cannot be saved in \"%1\"").arg(file);
    QFile::remove(file);
    QVERIFY(QDir().mkpath(file));  // the file's place taken by a folder: every write fails
    SaveSetting(QStringLiteral("Options"), QStringLiteral("BackColor"), QStringLiteral("1"));
    SaveSetting(QStringLiteral("Options"), QStringLiteral("ForeColor"), QStringLiteral("2"));
    QCOMPARE(messagesContaining(fx.prompter, cannotSave), 1);

    // a write that succeeds ends the streak; the next failure is told again
    QVERIFY(QDir().rmdir(file));
    SaveSetting(QStringLiteral("Options"), QStringLiteral("BackColor"), QStringLiteral("3"));
    QCOMPARE(QSettings(file, QSettings::IniFormat).value(QStringLiteral("Options/BackColor")).toString(),
             QStringLiteral("3"));
    QCOMPARE(messagesContaining(fx.prompter, cannotSave), 1);
    QVERIFY(QFile::remove(file));
    QVERIFY(QDir().mkpath(file));
    DeleteSetting(QStringLiteral("Options"), QStringLiteral("BackColor"));
    QCOMPARE(messagesContaining(fx.prompter, cannotSave), 2);
    QVERIFY(QDir().rmdir(file));
}

// Esc is tried on the reset question itself, and on the save question after a Yes.
void TestSettings::resetSettingsEscapeChangesNothing_data()
{
    QTest::addColumn<bool>("atTheSaveQuestion");
    QTest::addRow("Esc on the reset question") << false;
    QTest::addRow("Yes, then Esc on the save question") << true;
}

// Esc at either question must cancel the whole reset. No scripted answer is left over, no
// unscripted question was asked, the window stays, and text, autosave, recent list, temporary file
// and Fonts flag are untouched.
void TestSettings::resetSettingsEscapeChangesNothing()
{
    QFETCH(bool, atTheSaveQuestion);
    GuiFixture fx;
    SaveSetting(QStringLiteral("Options"), QStringLiteral("Fonts"), QStringLiteral("Changed"));
    Application app;
    app.load(QString());
    showAndWait(app);
    fx.writeBytes(QStringLiteral("temp/a.tmp"), "x");
    const QByteArray recent("[Recent Files]\r\nRecentFile1=/tmp/a.txt\r\n");
    fx.writeBytes(QStringLiteral("data/rcntfils.ini"), recent);
    app.editor()->SetText(QStringLiteral("unsaved words"));
    app.document().markModified();
    // The autosave is flushed and then overwritten by hand, so its bytes have a known value for
    // the final comparison.
    app.controller().flushAutosave();
    fx.writeBytes(QStringLiteral("data/vltrsave.dat"), "unsaved words");

    if (atTheSaveQuestion)
        fx.prompter.answer(QMessageBox::Yes);  // reset?
    fx.prompter.answerEscape();
    app.commands().run(cmd::resetSettings);

    // Yes, then Esc asks two questions; Esc at the first question asks only one.
    QCOMPARE(fx.prompter.asked.size(), atTheSaveQuestion ? 2 : 1);
    QCOMPARE(fx.prompter.pending(), 0);
    QVERIFY(!fx.prompter.unexpected);
    QVERIFY(app.window().isVisible());
    QVERIFY(!app.isEnding());
    QVERIFY(!app.isEnding());
    QCOMPARE(app.editor()->Text(), QStringLiteral("unsaved words"));
    QVERIFY(!app.document().isSaved());
    // Flushing again must still write the same unsaved text, so the cancelled reset left the
    // document modified.
    app.controller().flushAutosave();
    QCOMPARE(fx.readBytes(QStringLiteral("data/vltrsave.dat")), QByteArray("unsaved words"));
    QCOMPARE(fx.readBytes(QStringLiteral("data/rcntfils.ini")), recent);
    QVERIFY(QFile::exists(fx.path(QStringLiteral("temp/a.tmp"))));
    QVERIFY(SettingChanged(QStringLiteral("Fonts")));
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
