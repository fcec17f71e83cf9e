#include "core/text/ProfileFile.h"

#include "core/text/TextFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace {

QStringList readLines(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxProfileFileSize)
        return {};
    const QByteArray bytes = f.read(kMaxProfileFileSize + 1);
    if (bytes.size() > kMaxProfileFileSize)
        return {};  // not a regular file, or it grew while being read
    // written as UTF-8; an older file in the Arabic code page still reads
    const QString text = LooksLikeUtf8Text(bytes) ? QString::fromUtf8(bytes) : DecodeCodePage1256(bytes);
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

bool isSectionLine(const QString& line, QString* name = nullptr)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'[') || !t.contains(u']'))
        return false;
    if (name)
        *name = t.mid(1, t.indexOf(u']') - 1).trimmed();
    return true;
}

// The key of a "Key=Value" line ("" for a comment, a blank line or a line without "=").
QString keyOf(const QString& line, QString* value = nullptr)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(u';'))
        return QString();
    const qsizetype eq = t.indexOf(u'=');
    if (eq <= 0)
        return QString();
    if (value)
        *value = t.mid(eq + 1).trimmed();
    return t.left(eq).trimmed();
}

// [first, end) line range of a section's body; first = -1 when the section is missing.
std::pair<qsizetype, qsizetype> sectionRange(const QStringList& lines, const QString& section)
{
    qsizetype first = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString name;
        if (!isSectionLine(lines.at(i), &name))
            continue;
        if (first >= 0)
            return {first, i};
        if (name.compare(section, Qt::CaseInsensitive) == 0)
            first = i + 1;
    }
    return {first, lines.size()};
}

} // namespace

bool ProfileFileTooLarge(const QString& file) { return QFileInfo(file).size() > kMaxProfileFileSize; }

QString GetProfileString(const QString& file, const QString& section, const QString& key,
                         const QString& defaultValue)
{
    const QStringList lines = readLines(file);
    const auto [first, end] = sectionRange(lines, section);
    if (first < 0)
        return defaultValue;
    for (qsizetype i = first; i < end; ++i) {
        QString value;
        if (keyOf(lines.at(i), &value).compare(key, Qt::CaseInsensitive) == 0)
            return value;
    }
    return defaultValue;
}

QHash<QString, QString> GetProfileSection(const QString& file, const QString& section)
{
    QHash<QString, QString> values;
    const QStringList lines = readLines(file);
    const auto [first, end] = sectionRange(lines, section);
    for (qsizetype i = first < 0 ? end : first; i < end; ++i) {
        QString value;
        const QString key = keyOf(lines.at(i), &value).toLower();
        if (!key.isEmpty() && !values.contains(key))  // the first of repeated keys counts, as for one key
            values.insert(key, value);
    }
    return values;
}

bool WriteProfileString(const QString& file, const QString& section, const QString& key, const QString& value)
{
    if (value.contains(u'\n') || value.contains(u'\r'))
        return false;  // a value is one line
    QStringList lines = readLines(file);
    const QString entry = key + u'=' + value;
    const auto [first, end] = sectionRange(lines, section);
    if (first < 0) {
        lines << u'[' + section + u']' << entry;
    } else {
        qsizetype found = -1;
        qsizetype lastEntry = first - 1;
        for (qsizetype i = first; i < end; ++i) {
            if (!lines.at(i).trimmed().isEmpty())
                lastEntry = i;
            if (found < 0 && keyOf(lines.at(i)).compare(key, Qt::CaseInsensitive) == 0)
                found = i;
        }
        if (found >= 0)
            lines[found] = entry;
        else
            lines.insert(lastEntry + 1, entry);
    }

    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // the temporary file, and so the file after the rename, is the owner's only
    if (!out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        out.cancelWriting();
        return false;
    }
    const QByteArray bytes = (lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
    // The flush is where the buffered write really happens: a full disk shows
    // there, and the old file must not be replaced by a short one.
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}
