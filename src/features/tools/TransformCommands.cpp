/*
 * Registers one command for each row of a table of text transformations. Each row pairs a command
 * id with a one-argument QString function, a scope and a pointer choice. The loop copies the
 * function and pointer into that command's closure. Selection-only rows go through
 * TransformSelection, which does nothing without a selection; the other rows hand the function to
 * the editor context's replaceSelectionOrAll.
 */
#include "features/tools/TransformCommands.h"

#include "core/tools/Transformations.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorContext.h"
#include "ui/platform/Platform.h"

#include <optional>

namespace {

using Transform = QString (*)(const QString&);
using Pointer = EditorContext::Pointer;

// Where a transformation applies: the selection only (nothing selected,
// nothing changes), or the selection when there is one, else the whole text.
enum class Scope { Selection, SelectionOrAll };

// One menu command: the function applied to the text, where it applies, and whether the busy
// pointer shows while it runs.
struct TransformCommand {
    CommandId id;
    Transform transform;
    Scope scope;
    Pointer pointer;
};

// These adapters fix the extra argument so that sorting, expanding and widening fit the
// one-argument Transform type; for example ExpandTwice passes 2 to ExpandText.
QString SortAscending(const QString& text) { return Sortlines(text, SortOrder::Ascending); }
QString SortDescending(const QString& text) { return Sortlines(text, SortOrder::Descending); }
QString ExpandTwice(const QString& text) { return ExpandText(text, 2); }
QString WidenByOne(const QString& text) { return WidenText(text, 1); }

// The scope column decides which path registerTransformCommands wires the row to; the pointer
// column is passed through unchanged.
const TransformCommand kTransforms[] = {
    {cmd::upperCase, UpperCase, Scope::Selection, Pointer::AsItIs},
    {cmd::lowerCase, LowerCase, Scope::Selection, Pointer::AsItIs},
    {cmd::properCase, ProperCase, Scope::Selection, Pointer::AsItIs},
    {cmd::inverseCase, InverseCase, Scope::Selection, Pointer::Busy},
    {cmd::zigzagCase, ZigZagCase, Scope::Selection, Pointer::AsItIs},
    {cmd::reverseLetters, ReverseLetters, Scope::SelectionOrAll, Pointer::Busy},
    {cmd::reverseWords, ReverseWords, Scope::SelectionOrAll, Pointer::Busy},
    {cmd::mergeLines, MergeLines, Scope::SelectionOrAll, Pointer::Busy},
    {cmd::reverseLines, ReverseLines, Scope::SelectionOrAll, Pointer::Busy},
    {cmd::sortAscending, SortAscending, Scope::SelectionOrAll, Pointer::Busy},
    {cmd::sortDescending, SortDescending, Scope::SelectionOrAll, Pointer::Busy},
    {cmd::deleteSpaces, DeleteSpaces, Scope::SelectionOrAll, Pointer::Busy},
    {cmd::deleteTabs, DeleteTabs, Scope::SelectionOrAll, Pointer::Busy},
    {cmd::deleteDuplicated, UniqueCharacters, Scope::SelectionOrAll, Pointer::AsItIs},
    {cmd::deleteLetters, DeleteLetters, Scope::SelectionOrAll, Pointer::Busy},
    {cmd::deleteNumbers, DeleteDigits, Scope::SelectionOrAll, Pointer::Busy},
    {cmd::expandText, ExpandTwice, Scope::SelectionOrAll, Pointer::AsItIs},
    {cmd::widenText, WidenByOne, Scope::SelectionOrAll, Pointer::AsItIs},
};

void TransformSelection(EditorContext& context, Transform transform, Pointer pointer)
{
    EditorBox& editor = context.editor();
    if (editor.SelLength() == 0)
        return;
    // The optional keeps the busy cursor alive until the function returns, which is after the
    // replacement; with AsItIs no cursor object is made.
    std::optional<BusyCursor> busy;
    if (pointer == Pointer::Busy)
        busy.emplace();
    // The selection is read, transformed and written back over itself in one call; the early
    // return above keeps an empty selection from receiving the transform of an empty string.
    editor.SetSelText(transform(editor.SelText()));
}

} // namespace

void registerTransformCommands(CommandRegistry& commands, EditorContext& context)
{
    // The function and pointer are copied out of the row because the lambdas outlive the loop
    // variable; context is captured by reference, so it must outlive every command defined here.
    for (const TransformCommand& t : kTransforms) {
        const Transform transform = t.transform;
        const Pointer pointer = t.pointer;
        if (t.scope == Scope::Selection)
            commands.define(t.id, [&context, transform, pointer] { TransformSelection(context, transform, pointer); });
        else
            commands.define(t.id, [&context, transform, pointer] { context.replaceSelectionOrAll(transform, pointer); });
    }
}
