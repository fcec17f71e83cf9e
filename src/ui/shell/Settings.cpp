/*
 * Keeps the main window's position and the editor's font and colour in the settings store's
 * "Options" section, and installs the menu commands that change them. LoadWindowSettings runs at
 * start-up and SaveWindowSettings at exit; each handles the font only when SettingChanged("Fonts")
 * holds. The font and colour commands set the "Fonts" option to "Changed", and saving sets
 * "AppDimensions" to "Changed". Reset Settings deletes every stored setting and sets
 * gSettingsReset, so the save at exit then writes nothing.
 */
#include "ui/shell/Settings.h"

#include "ui/editor/EditorBox.h"
#include "ui/shell/Form20.h"
#include "ui/shell/WindowEffects.h"
#include "ui/platform/Platform.h"
#include "core/settings/SettingsStore.h"
#include "core/text/allMod.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {

const QString kOptions = QStringLiteral("Options");

// Positions are stored in twips, 15 to a pixel.
constexpr int kTwipsPerPixel = 15;

// Every key read or written here lives in the one "Options" section.
QString option(const char* key) { return GetSetting(kOptions, QString::fromLatin1(key)); }
void setOption(const char* key, const QString& value) { SaveSetting(kOptions, QString::fromLatin1(key), value); }

// A stored position is used only when a useful part of the window would be on
// some screen: a position saved on a monitor that is gone would otherwise
// open the window where nobody can reach it.
bool reachable(const QRect& frame)
{
    // A screen only counts when at least 40 by 20 pixels of the frame fall inside its available
    // area, so a frame touching a screen by a sliver still counts as lost.
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect part = frame & screen->availableGeometry();
        if (part.width() >= 40 && part.height() >= 20)
            return true;
    }
    return false;
}

void ResetSettings(Form20& form)
{
    // The default button is No, so pressing Enter keeps the settings.
    const auto answer = MsgBox(QStringLiteral("Restart Velotra Required! Are you sure?"),
                               QStringLiteral("Reset settings"), QMessageBox::Critical,
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // Clearing the text through the form's own New command puts unsaved work through the usual
    // save question before anything is deleted.
    form.runCommand(QStringLiteral("mnunew"));
    if (!form.FileSaved)
        return;  // the text was kept (the save question cancelled or the save failed): reset nothing

    // Hidden files are included, so every *.tmp in the temp folder goes.
    QDir temp(TempPath(QString()));
    for (const QString& name : temp.entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden))
        temp.remove(name);
    QFile::remove(DataPath(QStringLiteral("vltrsave.dat")));
    DeleteAllSettings();

    form.DeleteRecentFiles();

    // SaveWindowSettings checks this flag and returns at once, so the settings just deleted are
    // not written back during the exit.
    g().gSettingsReset = true;
    form.ExitCommand();
}

void ChooseFont(Form20& form)
{
    EditorBox* editor = form.Text1;
    bool ok = false;
    OnTopSuspender dialogInFront;
    // A cancelled dialog hands back the font it started with, which is applied again.
    const QFont chosen = prompter().chooseFont(editor->font(), &ok);
    // The editor's current font is the base, so a chosen size of zero or less and an empty family
    // leave those attributes as they are.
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
    // This is set even when the dialog was cancelled.
    setOption("Fonts", QStringLiteral("Changed"));
}

void ChooseColor(Form20& form)
{
    bool ok = false;
    QColor chosen;
    {
        OnTopSuspender dialogInFront;
        chosen = prompter().chooseColor(EditorTextColor(form.Text1), &ok);
    }
    // An invalid colour leaves the text colour unchanged, but "Fonts" is still marked as changed.
    if (chosen.isValid())
        SetEditorTextColor(form.Text1, chosen);
    setOption("Fonts", QStringLiteral("Changed"));
}

} // namespace

void WindowPosition(QWidget* window, bool save)
{
    if (!window)
        return;
    if (save) {
        // The last position taken from a normal window stays stored.
        if (window->isMinimized())
            return;
        // Pixels are turned into twips, so x = 100 is stored as "1500".
        setOption("AppDimensionsX", QString::number(window->pos().x() * kTwipsPerPixel));
        setOption("AppDimensionsY", QString::number(window->pos().y() * kTwipsPerPixel));
        return;
    }
    bool okX = false;
    bool okY = false;
    const double x = SettingToNumber(option("AppDimensionsX"), &okX);
    const double y = SettingToNumber(option("AppDimensionsY"), &okY);
    // An unreadable coordinate counts as 0: stored "1500" and "3000" give (100, 200).
    const QPoint target(okX ? qRound(x / kTwipsPerPixel) : 0, okY ? qRound(y / kTwipsPerPixel) : 0);
    // Both coordinates zero means nothing usable was stored, so a window saved at exactly (0, 0)
    // is also left where it is.
    if (target.isNull())
        return;
    // The stored top-left is tested together with the window's current frame size.
    if (reachable(QRect(target, window->frameGeometry().size())))
        window->move(target);
}

QString ColorToSetting(const QColor& color)
{
    const QColor c = color.toRgb();
    // This is the inverse of ColorFromSetting: red 0x12, green 0x34, blue 0x56 give 0x563412,
    // stored as "5649426".
    return QString::number(c.red() + c.green() * 0x100 + c.blue() * 0x10000);
}

QColor ColorFromSetting(const QString& text)
{
    bool ok = false;
    const double n = SettingToNumber(text, &ok);
    // Negative numbers and the high byte are the old system's palette and
    // system-colour references; they name no colour here.
    if (!ok || n < 0 || n > 0xFFFFFF || n != std::floor(n))
        return QColor();
    // Fractions are refused above; "5649426" gives back red 0x12, green 0x34, blue 0x56.
    const int v = int(n);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

QColor EditorTextColor(const EditorBox* editor) { return editor->palette().color(QPalette::Active, QPalette::Text); }

void SetEditorTextColor(EditorBox* editor, const QColor& color)
{
    QPalette pal = editor->palette();
    // No colour group is named, so the colour goes into the active, inactive and disabled groups
    // alike.
    pal.setColor(QPalette::Text, color);
    editor->setPalette(pal);
}

void ApplySavedFont(EditorBox* editor)
{
    QFont font = editor->font();
    const QString name = option("FontName");
    if (!name.trimmed().isEmpty())
        font.setFamily(name);
    bool ok = false;
    const double size = SettingToNumber(option("FontSize"), &ok);
    if (ok && size > 0)
        font.setPointSizeF(size);
    // Each stored key is paired with the QFont setter it drives; a setter runs only when
    // SettingToBool could read its value.
    const struct {
        const char* key;
        void (QFont::*set)(bool);
    } effects[] = {
        {"FontBold", &QFont::setBold},
        {"FontItalic", &QFont::setItalic},
        {"FontStrikethru", &QFont::setStrikeOut},
        {"FontUnderline", &QFont::setUnderline},
    };
    for (const auto& e : effects) {
        const bool on = SettingToBool(option(e.key), &ok);
        if (ok)
            (font.*e.set)(on);
    }
    editor->setFont(font);
    const QColor color = ColorFromSetting(option("Color"));
    if (color.isValid())
        SetEditorTextColor(editor, color);
}

void SaveEditorFont(const EditorBox* editor)
{
    const QFont font = editor->font();
    setOption("FontName", font.family());
    // A font sized in pixels reports -1 here; ApplySavedFont skips sizes of zero or less when
    // reading it back.
    setOption("FontSize", QString::number(font.pointSizeF()));
    setOption("FontBold", BoolToSetting(font.bold()));
    setOption("FontItalic", BoolToSetting(font.italic()));
    setOption("FontStrikethru", BoolToSetting(font.strikeOut()));
    setOption("FontUnderline", BoolToSetting(font.underline()));
    setOption("Color", ColorToSetting(EditorTextColor(editor)));
}

void LoadWindowSettings(Form20& form)
{
    WindowPosition(&form, false);
    if (SettingChanged(QStringLiteral("Fonts")))
        ApplySavedFont(form.Text1);
}

void SaveWindowSettings(Form20& form)
{
    if (g().gSettingsReset)
        return;
    if (SettingChanged(QStringLiteral("Fonts")))
        SaveEditorFont(form.Text1);
    WindowPosition(&form, true);
    // SplashWindow::finish centres the main window only while this option is not "Changed".
    setOption("AppDimensions", QStringLiteral("Changed"));
}

void installSettingsCommands(Form20& form)
{
    // The lambdas keep a reference to form, so form has to outlive its commands.
    form.setCommand(QStringLiteral("MNfont"), [&form] { ChooseFont(form); });
    form.setCommand(QStringLiteral("mnucolor"), [&form] { ChooseColor(form); });
    // Left is the leading edge of the text's direction, as at start-up.
    form.setCommand(QStringLiteral("mnuleft"), [&form] { form.Text1->SetAlignment(Qt::AlignLeft); });
    form.setCommand(QStringLiteral("mnuright"), [&form] { form.Text1->SetAlignment(Qt::AlignRight); });
    form.setCommand(QStringLiteral("mnucenter"), [&form] { form.Text1->SetAlignment(Qt::AlignHCenter); });
    form.setCommand(QStringLiteral("mnurstset"), [&form] { ResetSettings(form); });
}
