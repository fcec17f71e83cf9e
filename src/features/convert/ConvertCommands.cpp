#include "features/convert/ConvertCommands.h"

#include "ui/editor/EditorBox.h"
#include "ui/shell/Form20.h"
#include "ui/widgets/LabelButton.h"
#include "ui/platform/Platform.h"
#include "core/convert/LayoutCorrection.h"
#include "core/convert/Qalam.h"
#include "core/convert/Sms.h"
#include "ui/platform/Speech.h"
#include "core/convert/Velotra.h"

void installConvertCommands(Form20& form)
{
    form.setCommand(QStringLiteral("mnu"), [&form] { form.replaceSelectionOrAll(ArabicToVelotra); });
    form.setCommand(QStringLiteral("negmnu"), [&form] { form.replaceSelectionOrAll(VelotraToArabic); });
    form.setCommand(QStringLiteral("mnuspoken"), [&form] { form.replaceSelectionOrAll(ArabicToQalam); });
    form.setCommand(QStringLiteral("mnsmstxt"), [&form] { form.replaceSelectionOrAll(EnglishToSms); });
    // The layout corrections keep the pointer as it is.
    const auto correct = [&form](QString (*convert)(const QString&)) {
        if (form.Text1->SelLength() != 0)
            form.Text1->SetSelText(convert(form.Text1->SelText()));
        else
            form.Text1->SetText(convert(form.Text1->Text()));
    };
    form.setCommand(QStringLiteral("mnuenar"), [correct] { correct(CorrectToArabic); });
    form.setCommand(QStringLiteral("mnuaren"), [correct] { correct(CorrectToEnglish); });
    QObject::connect(form.button(QStringLiteral("Label7")), &QAbstractButton::clicked, &form,
                     [&form] { form.runIfEnabled(QStringLiteral("mnuenar")); });

    // Reads the selection aloud in its Qalam form; the whole text is never read.
    form.setCommand(QStringLiteral("mnuread"), [&form] {
        BusyCursor busy;
        SpeakText(ArabicToQalam(form.Text1->SelText()).toLower());
    });
}
