#include "core/settings/SettingsStore.h"

#include <QSettings>

// QSettings is cheap to open and keeps one cache per file, so each call opens its own.
#define VELOTRA_SETTINGS(name) \
    QSettings name(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("velotra"), QStringLiteral("velotra"))

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    VELOTRA_SETTINGS(s);
    return s.value(section + u'/' + key, defaultValue).toString();
}

void SaveSetting(const QString& section, const QString& key, const QString& value)
{
    VELOTRA_SETTINGS(s);
    s.setValue(section + u'/' + key, value);
}

void DeleteSetting(const QString& section, const QString& key)
{
    VELOTRA_SETTINGS(s);
    s.remove(key.isEmpty() ? section : section + u'/' + key);
}

void DeleteAllSettings()
{
    VELOTRA_SETTINGS(s);
    s.clear();
}

QString SettingsFilePath()
{
    VELOTRA_SETTINGS(s);
    return s.fileName();
}

bool SettingChanged(const QString& key)
{
    return GetSetting(QStringLiteral("Options"), key) == QLatin1String("Changed");
}

bool SettingToBool(const QString& text, bool* ok)
{
    const QString t = text.trimmed();
    bool good = true;
    bool value = false;
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        value = true;
    } else if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        value = false;
    } else {
        const double n = t.toDouble(&good);
        value = good && n != 0;
    }
    if (ok)
        *ok = good;
    return value;
}

double SettingToNumber(const QString& text, bool* ok)
{
    // Always the C locale: the file must read the same whatever the desktop's language.
    bool good = false;
    const double n = text.trimmed().toDouble(&good);
    if (ok)
        *ok = good;
    return good ? n : 0;
}

QString BoolToSetting(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }
