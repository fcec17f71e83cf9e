#include "features/tools/InsertCommands.h"

#include "core/document/Document.h"
#include "core/text/SystemInfo.h"
#include "core/text/TextHelpers.h"
#include "core/tools/InsertTexts.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorContext.h"

#include <QRandomGenerator>
#include <QTextCursor>

#include <algorithm>
#include <functional>

namespace {

// The characters and emoticons: each item inserts its own fixed text.
struct FixedText {
    CommandId id;
    const char16_t* text;
};

const FixedText kFixedTexts[] = {
    {cmd::insertCopyright, u"\u00A9"},
    {cmd::insertTradeMark, u"\u2122"},
    {cmd::insertRegistered, u"\u00AE"},
    {cmd::insertBullet, u"\u2022"},
    {cmd::insertBrokenBar, u"\u00A6"},
    {cmd::insertEllipsis, u"\u2026"},
    {cmd::insertPilcrow, u"\u00B6"},
    {cmd::insertSection, u"\u00A7"},
    {cmd::insertCurrency, u"\u00A4"},
    {cmd::insertEuro, u"\u20AC"},
    {cmd::insertYen, u"\u00A5"},
    {cmd::insertPound, u"\u00A3"},
    {cmd::insertCent, u"\u00A2"},
    {cmd::insertMicro, u"\u00B5"},
    {cmd::insertDegree, u"\u00B0"},
    {cmd::insertPerMille, u"\u2030"},
    {cmd::insertPlusMinus, u"\u00B1"},
    {cmd::insertSuperscriptOne, u"\u00B9"},
    {cmd::insertSuperscriptTwo, u"\u00B2"},
    {cmd::insertSuperscriptThree, u"\u00B3"},
    {cmd::insertOneQuarter, u"\u00BC"},
    {cmd::insertOneHalf, u"\u00BD"},
    {cmd::insertThreeQuarters, u"\u00BE"},
    {cmd::insertSmile, u":)"},
    {cmd::insertSad, u":("},
    {cmd::insertWink, u";)"},
    {cmd::insertBigGrin, u":D"},
    {cmd::insertTongue, u":P"},
    {cmd::insertSurprise, u":-O"},
    {cmd::insertWorried, u":-S"},
    {cmd::insertDisappointed, u":|"},
    {cmd::insertSleepy, u"|-)"},
    {cmd::insertEmbarrassed, u":-$"},
};

// The texts made from the clock, in the user's locale.
struct ClockText {
    CommandId id;
    QString (*text)(const QDateTime& now);
};

const ClockText kClockTexts[] = {
    {cmd::insertNow, [](const QDateTime& now) { return NowText(now, QLocale()); }},
    {cmd::insertDate, [](const QDateTime& now) { return ShortDateText(now.date(), QLocale()); }},
    {cmd::insertFullDate, [](const QDateTime& now) { return FullDateText(now.date(), QLocale()); }},
    {cmd::insertHijriDate, [](const QDateTime& now) { return HijriDateText(now.date(), QLocale()); }},
    {cmd::insertFullHijriDate, [](const QDateTime& now) { return FullHijriDateText(now.date()); }},
    {cmd::insertTime, [](const QDateTime& now) { return LongTimeText(now.time(), QLocale()); }},
    {cmd::insertTime24, [](const QDateTime& now) { return Time24Text(now.time()); }},
};

// Puts the text in place of the selection, as typing would; the caret ends after it.
void Insert(EditorContext& context, const QString& text) { context.editor().SetSelText(text); }

// The current file's name without its folder and its last four characters;
// with no current file the selection goes and nothing comes in its place.
void InsertFileName(EditorContext& context) { Insert(context, FileTitleOf(context.document().path())); }

// The current file's folder with its separator at the end; with no current
// file nothing changes.
void InsertFileLocation(EditorContext& context)
{
    const QString& path = context.document().path();
    if (path.isEmpty())
        return;
    const qsizetype separator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    Insert(context, path.left(separator + 1));
}

// "N. " at the start of the caret's line as the Home key finds it (the visible
// line of a wrapped paragraph); N counts the line breaks before it.
void InsertLineNumber(EditorContext& context)
{
    EditorBox& editor = context.editor();
    editor.setFocus();
    QTextCursor cursor = editor.textCursor();
    cursor.movePosition(QTextCursor::StartOfLine);
    editor.setTextCursor(cursor);
    const QString before = editor.Text().left(editor.SelStart());
    Insert(context, QString::number(before.count(u'\r') + 1) + QStringLiteral(". "));
}

} // namespace

void registerInsertCommands(CommandRegistry& commands, EditorContext& context)
{
    for (const ClockText& c : kClockTexts) {
        const auto text = c.text;
        commands.define(c.id, [&context, text] { Insert(context, text(QDateTime::currentDateTime())); });
    }
    for (const FixedText& f : kFixedTexts) {
        const QString text = QString::fromUtf16(f.text);
        commands.define(f.id, [&context, text] { Insert(context, text); });
    }
    commands.define(cmd::insertFileName, [&context] { InsertFileName(context); });
    commands.define(cmd::insertFileLocation, [&context] { InsertFileLocation(context); });
    commands.define(cmd::insertUserName, [&context] { Insert(context, CurrentUserName()); });
    commands.define(cmd::insertLineNumbers, [&context] { InsertLineNumber(context); });
    commands.define(cmd::insertRandomLetter,
                    [&context] { Insert(context, RandomCharacters(1, Letters, *QRandomGenerator::global())); });
    commands.define(cmd::insertRandomNumber,
                    [&context] { Insert(context, RandomCharacters(1, Digits, *QRandomGenerator::global())); });
}
