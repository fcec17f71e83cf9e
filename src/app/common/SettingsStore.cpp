#include "app/common/SettingsStore.h"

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
