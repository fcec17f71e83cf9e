#include "features/tools/ToolsCommands.h"

#include "features/tools/InsertCommands.h"
#include "features/tools/TransformCommands.h"

#include "core/text/TextHelpers.h"
#include "core/tools/Calculator.h"
#include "core/tools/NumberWords.h"
#include "core/tools/RomanNumerals.h"
#include "core/tools/TextInformation.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorContext.h"
#include "ui/platform/Platform.h"

namespace {

// Edit > Select > Information: the make-up of the selected text.
void ShowTextInformation(EditorContext& context)
{
    const QString selected = context.editor().SelText();
    if (selected.isEmpty())
        return;
    MsgBox(QStringLiteral("There are:\r\n\r\n") + TextInformation(selected), QStringLiteral("Select"),
           QMessageBox::Information);
}

// Tools > Calculate: the selection becomes "expression = result"; the caret
// goes to the end of the text. Without a selection " = " lands at the caret.
void Calculate(EditorContext& context)
{
    EditorBox& editor = context.editor();
    const QString expression = editor.SelText();
    const QString result = EvaluateExpression(TrimText(expression));
    editor.SetSelText(expression + QStringLiteral(" = ") + result);
    editor.SetSelStart(editor.TextLength());
}

// Tools > Convert > Numbers to Words: a selected number becomes its words with
// a space on each side; a whole text that is a number becomes its words.
// Anything that is not a number is left as it is, silently.
void NumbersToWords(EditorContext& context)
{
    EditorBox& editor = context.editor();
    const bool selection = editor.SelLength() != 0;
    const QString number = TrimText(selection ? editor.SelText() : editor.Text());
    if (!IsNumberText(number))
        return;
    BusyCursor busy;
    const QString words = NumberToWordsCleaned(number);
    if (selection) {
        editor.SetSelText(u' ' + words + u' ');
    } else {
        editor.SetText(words);
        editor.SetSelStart(editor.TextLength());
        editor.setFocus();
    }
}

// Tools > Convert > Numbers to Roman: the selection, or the whole text; text
// that is not a whole number in range is left as it is, silently.
void NumbersToRoman(EditorContext& context)
{
    EditorBox& editor = context.editor();
    BusyCursor busy;
    const bool selection = editor.SelLength() != 0;
    const std::optional<QString> numeral = Roman(selection ? editor.SelText() : editor.Text());
    if (!numeral)
        return;
    if (selection)
        editor.SetSelText(*numeral);
    else
        editor.SetText(*numeral);
}

} // namespace

void registerToolsCommands(CommandRegistry& commands, EditorContext& context)
{
    commands.define(cmd::selectionInformation, [&context] { ShowTextInformation(context); });
    commands.define(cmd::calculate, [&context] { Calculate(context); }, CommandRegistry::WhenDisabled::Beep);
    commands.define(cmd::numbersToWords, [&context] { NumbersToWords(context); });
    commands.define(cmd::numbersToRoman, [&context] { NumbersToRoman(context); });
    registerInsertCommands(commands, context);
    registerTransformCommands(commands, context);
}
