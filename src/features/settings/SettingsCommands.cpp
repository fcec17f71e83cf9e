#include "features/settings/SettingsCommands.h"

#include "core/document/Document.h"
#include "core/document/RecentFiles.h"
#include "core/settings/SettingsStore.h"
#include "core/text/ProgramFolder.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/editor/EditorAppearance.h"
#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorContext.h"
#include "ui/platform/Platform.h"
#include "ui/platform/WindowEffects.h"

#include <QDir>
#include <QFontInfo>

namespace {

void ResetSettings(EditorContext& context)
{
    const auto answer = MsgBox(QStringLiteral("Restart Velotra Required! Are you sure?"),
                               QStringLiteral("Reset settings"), QMessageBox::Critical,
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    context.commands().run(cmd::newClose);
    if (!context.document().isSaved())
        return;  // the text was kept (the save question cancelled or the save failed): reset nothing

    QDir temp(TempPath(QString()));
    for (const QString& name : temp.entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden))
        temp.remove(name);
    context.removeAutosave();
    DeleteAllSettings();

    context.recentFiles().clear();

    context.requestExit(false);
}

void ChooseFont(EditorContext& context)
{
    EditorBox* editor = &context.editor();
    bool ok = false;
    OnTopSuspender dialogInFront(context.windowEffects());
    // The dialog opens on the family really drawn: the editor asks for Tahoma,
    // which a Linux desktop draws with a substitute the dialog knows by name.
    QFont initial = editor->font();
    initial.setFamily(QFontInfo(initial).family());
    const QFont chosen = prompter().chooseFont(initial, &ok);
    SaveOption("Fonts", QStringLiteral("Changed"));  // a cancelled dialog still counts as a choice
    if (!ok)
        return;  // the font stays as it was
    QFont font = editor->font();
    if (chosen.pointSizeF() > 0)
        font.setPointSizeF(chosen.pointSizeF());
    if (!chosen.family().isEmpty())
        font.setFamily(chosen.family());
    font.setBold(chosen.bold());
    font.setItalic(chosen.italic());
    font.setStrikeOut(chosen.strikeOut());
    font.setUnderline(chosen.underline());
    editor->setFont(font);
}

void ChooseColor(EditorContext& context)
{
    bool ok = false;
    QColor chosen;
    {
        OnTopSuspender dialogInFront(context.windowEffects());
        chosen = prompter().chooseColor(EditorTextColor(&context.editor()), &ok);
    }
    if (chosen.isValid())
        SetEditorTextColor(&context.editor(), chosen);
    SaveOption("Fonts", QStringLiteral("Changed"));
}

} // namespace

void registerSettingsCommands(CommandRegistry& commands, EditorContext& context)
{
    commands.define(cmd::font, [&context] { ChooseFont(context); });
    commands.define(cmd::color, [&context] { ChooseColor(context); });
    // Each aligns every paragraph, Arabic or English, to that side.
    commands.define(cmd::alignLeft, [&context] { context.editor().SetAlignment(Qt::AlignLeft); });
    commands.define(cmd::alignRight, [&context] { context.editor().SetAlignment(Qt::AlignRight); });
    commands.define(cmd::alignCenter, [&context] { context.editor().SetAlignment(Qt::AlignHCenter); });
    commands.define(cmd::resetSettings, [&context] { ResetSettings(context); });
}
