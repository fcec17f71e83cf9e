#include "ui/shell/WindowSettings.h"

#include "core/settings/SettingsStore.h"
#include "ui/editor/EditorAppearance.h"
#include "ui/platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// A stored position is used only when a useful part of the window would be on
// some screen: a position saved on a monitor that is gone would otherwise
// open the window where nobody can reach it.
bool reachable(const QRect& frame)
{
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect part = frame & screen->availableGeometry();
        if (part.width() >= 40 && part.height() >= 20)
            return true;
    }
    return false;
}

} // namespace

void WindowPosition(QWidget* window, bool save)
{
    if (!window)
        return;
    if (save) {
        if (window->isMinimized())
            return;
        SaveOption("AppDimensionsX", QString::number(window->pos().x() * kTwipsPerPixel));
        SaveOption("AppDimensionsY", QString::number(window->pos().y() * kTwipsPerPixel));
        return;
    }
    bool okX = false;
    bool okY = false;
    const double x = SettingToNumber(GetOption("AppDimensionsX"), &okX);
    const double y = SettingToNumber(GetOption("AppDimensionsY"), &okY);
    const QPoint target(okX ? qRound(x / kTwipsPerPixel) : 0, okY ? qRound(y / kTwipsPerPixel) : 0);
    if (target.isNull())
        return;
    if (reachable(QRect(target, window->frameGeometry().size())))
        window->move(target);
}

void LoadWindowSettings(QWidget* window, EditorBox* editor)
{
    WindowPosition(window, false);
    if (SettingChanged(QStringLiteral("Fonts")))
        ApplySavedFont(editor);
}

void SaveWindowSettings(QWidget* window, const EditorBox* editor)
{
    if (SettingChanged(QStringLiteral("Fonts")))
        SaveEditorFont(editor);
    WindowPosition(window, true);
    SaveOption("AppDimensions", QStringLiteral("Changed"));
}
