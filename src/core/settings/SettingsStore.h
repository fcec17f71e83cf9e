// The per-user settings store: an INI file "velotra" in the user's
// configuration folder, sections "Options" and "Words", text values.
#pragma once

#include <QString>

#include <functional>

// The settings file is $XDG_CONFIG_HOME/velotra/velotra.ini (~/.config when
// not set). A file over 1 MB is never parsed (moved aside to
// "velotra.ini.too-large"), and a write that fails is told once per streak of
// failures. The messages go to this handler (the window's message box);
// messages raised before a handler is set wait for it.
using SettingsMessageHandler = std::function<void(const QString& message)>;
void SetSettingsMessageHandler(SettingsMessageHandler handler);

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue = QString());
void SaveSetting(const QString& section, const QString& key, const QString& value);
void DeleteSetting(const QString& section, const QString& key = QString());  // no key: the whole section
void DeleteAllSettings();                                                   // every section and key
QString SettingsFilePath();

// The values of the "Options" section, where the window and the editor keep theirs.
QString GetOption(const char* key);
void SaveOption(const char* key, const QString& value);

// True when Options/<key> holds "Changed" (AppDimensions, Fonts).
bool SettingChanged(const QString& key);

// Reading stored text the way the values were written: "True"/"False" (any
// case, or a number, non-zero meaning true) and decimal numbers. *ok tells
// whether the text could be read; an unreadable value must leave the
// attribute it feeds as it was.
bool SettingToBool(const QString& text, bool* ok);
double SettingToNumber(const QString& text, bool* ok);
QString BoolToSetting(bool value);  // "True" / "False"
