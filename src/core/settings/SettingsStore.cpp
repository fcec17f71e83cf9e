#include "core/settings/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStringList>

#include <cstdlib>

namespace {

constexpr qint64 kMaxSettingsFileSize = 1024 * 1024;

SettingsMessageHandler& messageHandler()
{
    static SettingsMessageHandler handler;
    return handler;
}

QStringList& waitingMessages()
{
    static QStringList messages;
    return messages;
}

void tell(const QString& message)
{
    if (messageHandler())
        messageHandler()(message);
    else
        waitingMessages().append(message);
}

bool sameVariable(const QByteArray& held, const char* now)
{
    return now ? !held.isNull() && held == now : held.isNull();
}

// Where QSettings keeps the user's INI file on this platform. The menus ask
// for it several times per key: it is made again only when a variable it is
// made of has changed.
QString settingsFile()
{
    thread_local QByteArray config;  // the variables it was made of
    thread_local QByteArray home;
    thread_local QString file;
    const char* configNow = std::getenv("XDG_CONFIG_HOME");
    const char* homeNow = std::getenv("HOME");
    if (!file.isNull() && sameVariable(config, configNow) && sameVariable(home, homeNow))
        return file;
    config = configNow ? QByteArray(configNow) : QByteArray();
    home = homeNow ? QByteArray(homeNow) : QByteArray();
    QString base = QString::fromLocal8Bit(config);
    if (!base.startsWith(u'/'))  // unset, empty or relative: ignored
        base = QDir::homePath() + QStringLiteral("/.config");
    file = base + QStringLiteral("/velotra/velotra.ini");
    return file;
}

// False when the file is too large to be parsed (a 50 MB file took seconds at
// every keystroke). Decided once per file before QSettings first opens it: an
// oversized file is moved aside to "<file>.too-large", so the user keeps it and
// the program goes on with its defaults; when it cannot be moved, the store
// is left alone for the whole run.
bool settingsUsable(const QString& file)
{
    static QString checked;
    static bool usable = true;
    if (file == checked)
        return usable;
    checked = file;
    usable = true;
    if (QFileInfo(file).size() <= kMaxSettingsFileSize)
        return usable;
    const QString aside = file + QStringLiteral(".too-large");
    QFile::remove(aside);
    if (QFile::rename(file, aside)) {
        tell(QStringLiteral("The settings file \"%1\" is larger than 1 MB and was not read. It was moved to \"%2\"; "
                            "Velotra starts with its default settings.")
                 .arg(file, aside));
    } else {
        usable = false;
        tell(QStringLiteral("The settings file \"%1\" is larger than 1 MB and was not read, and it cannot be moved "
                            "aside. Velotra uses its default settings and saves none until it is restarted.")
                 .arg(file));
    }
    return usable;
}

// A failed write is told once; a later successful one re-arms the message.
void checkWritten(QSettings& s)
{
    static bool failing = false;
    s.sync();
    if (s.status() == QSettings::NoError) {
        failing = false;
        return;
    }
    if (failing)
        return;
    failing = true;
    tell(QStringLiteral("The settings cannot be saved in \"%1\": the file or its folder cannot be written. "
                        "Changes to the settings are lost when Velotra ends.")
             .arg(s.fileName()));
}

} // namespace

// Bumped by every write of this store: the values read for the menus at
// each keystroke are read again from the file only after one.
static quint64& revision()
{
    static quint64 value = 0;
    return value;
}

// QSettings is cheap to open and keeps one cache per file, so each call opens its own.
#define VELOTRA_SETTINGS(name) QSettings name(settingsFile(), QSettings::IniFormat)

void SetSettingsMessageHandler(SettingsMessageHandler handler)
{
    messageHandler() = std::move(handler);
    if (messageHandler()) {
        const QStringList waiting = std::exchange(waitingMessages(), {});
        for (const QString& message : waiting)
            messageHandler()(message);
    }
}

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue)
{
    if (!settingsUsable(settingsFile()))
        return defaultValue;
    VELOTRA_SETTINGS(s);
    return s.value(section + u'/' + key, defaultValue).toString();
}

void SaveSetting(const QString& section, const QString& key, const QString& value)
{
    if (!settingsUsable(settingsFile()))
        return;
    VELOTRA_SETTINGS(s);
    s.setValue(section + u'/' + key, value);
    ++revision();
    checkWritten(s);
}

void DeleteSetting(const QString& section, const QString& key)
{
    if (!settingsUsable(settingsFile()))
        return;
    VELOTRA_SETTINGS(s);
    s.remove(key.isEmpty() ? section : section + u'/' + key);
    ++revision();
    checkWritten(s);
}

void DeleteAllSettings()
{
    if (!settingsUsable(settingsFile()))
        return;
    VELOTRA_SETTINGS(s);
    s.clear();
    ++revision();
    checkWritten(s);
}

QString SettingsFilePath() { return settingsFile(); }

QString GetOption(const char* key) { return GetSetting(QStringLiteral("Options"), QString::fromLatin1(key)); }

void SaveOption(const char* key, const QString& value)
{
    SaveSetting(QStringLiteral("Options"), QString::fromLatin1(key), value);
}

bool SettingChanged(const QString& key)
{
    // The command state asks at every keystroke; opening the file each time
    // was a tenth of a key's work.
    static QString file;
    static quint64 read = 0;
    static QHash<QString, bool> known;
    const QString now = settingsFile();
    if (now != file || read != revision()) {
        known.clear();
        file = now;
        read = revision();
    }
    const auto it = known.constFind(key);
    if (it != known.constEnd())
        return *it;
    const bool changed = GetSetting(QStringLiteral("Options"), key) == QLatin1String("Changed");
    known.insert(key, changed);
    return changed;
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
