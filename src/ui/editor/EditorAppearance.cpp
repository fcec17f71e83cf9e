/*
 * Converts the editor's font and text colour to and from the settings store. ApplySavedFont reads
 * each attribute separately and changes only those that parse, SaveEditorFont writes all of them,
 * and a colour is stored as one decimal number with red in its low byte.
 */
#include "ui/editor/EditorAppearance.h"

#include "core/settings/SettingsStore.h"
#include "ui/editor/EditorBox.h"

#include <cmath>

QString ColorToSetting(const QColor& color)
{
    const QColor c = color.toRgb();
    // Blue goes in the third byte: pure blue (0, 0, 255) is stored as 255 × 0x10000 = 16711680.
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
    const int v = int(n);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

QColor EditorTextColor(const EditorBox* editor) { return editor->palette().color(QPalette::Active, QPalette::Text); }

void SetEditorTextColor(EditorBox* editor, const QColor& color)
{
    QPalette pal = editor->palette();
    pal.setColor(QPalette::Text, color);
    editor->setPalette(pal);
}

void ApplySavedFont(EditorBox* editor)
{
    QFont font = editor->font();
    const QString name = GetOption("FontName");
    // A blank or whitespace-only name keeps the current family.
    if (!name.trimmed().isEmpty())
        font.setFamily(name);
    bool ok = false;
    const double size = SettingToNumber(GetOption("FontSize"), &ok);
    // An unreadable size, or one of zero or less, keeps the current size.
    if (ok && size > 0)
        font.setPointSizeF(size);
    // Pairs each setting key with its QFont setter, so all four effects share one read-and-apply
    // loop.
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
        const bool on = SettingToBool(GetOption(e.key), &ok);
        // Only an effect whose value parsed is applied; the others keep the font's current
        // setting.
        if (ok)
            (font.*e.set)(on);
    }
    editor->setFont(font);
    const QColor color = ColorFromSetting(GetOption("Color"));
    // An invalid colour leaves the palette's text colour as it was.
    if (color.isValid())
        SetEditorTextColor(editor, color);
}

void SaveEditorFont(const EditorBox* editor)
{
    const QFont font = editor->font();
    SaveOption("FontName", font.family());
    SaveOption("FontSize", QString::number(font.pointSizeF()));
    SaveOption("FontBold", BoolToSetting(font.bold()));
    SaveOption("FontItalic", BoolToSetting(font.italic()));
    SaveOption("FontStrikethru", BoolToSetting(font.strikeOut()));
    SaveOption("FontUnderline", BoolToSetting(font.underline()));
    // The colour is read from the Active group's Text role. SetEditorTextColor sets that role for
    // every group, so what was applied is what gets saved.
    SaveOption("Color", ColorToSetting(EditorTextColor(editor)));
}
