// Reading and writing single values of an INI ("profile") file in the Windows
// text form: "[Section]" lines, then "Key=Value" lines, CR LF line ends.
// Section and key names compare without regard to case; values are trimmed.
#pragma once

#include <QHash>
#include <QString>

// A profile file larger than this is never parsed: it reads as missing (a
// 50 MB file took seconds), and a write replaces it with the one entry.
constexpr qint64 kMaxProfileFileSize = 1024 * 1024;
bool ProfileFileTooLarge(const QString& file);

// The value of section/key, or defaultValue when the file, the section or the
// key is missing or the file cannot be read.
QString GetProfileString(const QString& file, const QString& section, const QString& key,
                         const QString& defaultValue);

// All keys of a section, as lower-case key -> value (empty when the file or
// the section is missing). One read for callers that want several keys.
QHash<QString, QString> GetProfileSection(const QString& file, const QString& section);

// Sets section/key to value, adding the key (and the section) when missing.
// The file is written whole through a temporary file (readable by its owner
// only: the list names the user's documents); false when that fails, and then
// the file is as it was.
bool WriteProfileString(const QString& file, const QString& section, const QString& key, const QString& value);
