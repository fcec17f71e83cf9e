// The per-user settings store: an INI file "velotra" in the user's
// configuration folder, sections "Options" and "Words", text values.
#pragma once

#include <QString>

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue = QString());
void SaveSetting(const QString& section, const QString& key, const QString& value);
void DeleteSetting(const QString& section, const QString& key = QString());  // no key: the whole section
