// The per-user settings store: an INI file "velotra" in the user's
// configuration folder, sections "Options" and "Words", text values.
#pragma once

#include <QString>

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue = QString());
void SaveSetting(const QString& section, const QString& key, const QString& value);
void DeleteSetting(const QString& section, const QString& key = QString());  // no key: the whole section
void DeleteAllSettings();                                                   // every section and key
QString SettingsFilePath();

// True when Options/<key> holds "Changed" (AppDimensions, Fonts).
bool SettingChanged(const QString& key);

// Reading stored text the way the values were written: "True"/"False" (any
// case, or a number, non-zero meaning true) and decimal numbers. *ok tells
// whether the text could be read; an unreadable value must leave the
// attribute it feeds as it was.
bool SettingToBool(const QString& text, bool* ok);
double SettingToNumber(const QString& text, bool* ok);
QString BoolToSetting(bool value);  // "True" / "False"
