#include "features/convert/ConvertCommands.h"

#include "core/convert/LayoutCorrection.h"
#include "core/convert/Qalam.h"
#include "core/convert/Sms.h"
#include "core/convert/Velotra.h"
#include "features/convert/KeyboardWindow.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorContext.h"
#include "ui/platform/Platform.h"
#include "ui/platform/Speech.h"
#include "ui/platform/WindowEffects.h"

#include <QPointer>
#include <memory>

void registerConvertCommands(CommandRegistry& commands, EditorContext& context)
{
    // The tool buttons of these two beep while their menu items are disabled.
    constexpr auto beep = CommandRegistry::WhenDisabled::Beep;
    const auto convert = [&context](QString (*conversion)(const QString&)) {
        return [&context, conversion] { context.replaceSelectionOrAll(conversion); };
    };
    commands.define(cmd::arabicToVelotra, convert(ArabicToVelotra), beep);
    // Velotra and the keys tell s from S: these read a first letter that the
    // program upper-cased as the user typed it.
    const auto readAsTyped = [&context](QString (*conversion)(const QString&), EditorContext::Pointer pointer) {
        return [&context, conversion, pointer] {
            context.replaceSelectionOrAll(conversion, pointer, EditorContext::Reading::AsTyped);
        };
    };
    commands.define(cmd::velotraToArabic, readAsTyped(VelotraToArabic, EditorContext::Pointer::Busy));
    commands.define(cmd::arabicToQalam, convert(ArabicToQalam));
    commands.define(cmd::englishToSms, convert(EnglishToSms));
    // The layout corrections keep the pointer as it is.
    const auto correct = [&context](QString (*correction)(const QString&)) {
        return [&context, correction] { context.replaceSelectionOrAll(correction, EditorContext::Pointer::AsItIs); };
    };
    commands.define(cmd::correctToArabic, readAsTyped(CorrectToArabic, EditorContext::Pointer::AsItIs), beep);
    commands.define(cmd::correctToEnglish, correct(CorrectToEnglish));

    // Reads the selection aloud in its Qalam form; the whole text is never read.
    commands.define(cmd::readAloud, [&context] {
        BusyCursor busy;
        SpeakText(ArabicToQalam(context.editor().SelText()).toLower());
    });

    // The on-screen keyboard: made at its first opening, deleted when closed
    // (the next one starts in Standard mode). A main window on top is taken
    // off the top while the keyboard appears, through Always on top itself.
    auto keyboard = std::make_shared<QPointer<KeyboardWindow>>();
    commands.define(cmd::keyboard, [&context, keyboard] {
        OnTopSuspender offTheTop(context.windowEffects(), [&context] { context.commands().run(cmd::alwaysOnTop); });
        if (!*keyboard)
            *keyboard = new KeyboardWindow(context);
        (*keyboard)->open();
    });
}
