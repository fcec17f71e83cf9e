/*
 * Keeps favourite lists in case-insensitive order so that inserting and completing can use binary
 * search. Text is normalised before it is added, and list files are read through a size-limited
 * regular-file read, decoded line by line, sorted, and written back as CR LF lines.
 */
#include "core/memory/Favourites.h"

#include "core/text/TextFiles.h"
#include "core/text/TextHelpers.h"

#include <algorithm>

bool FavouriteLess(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; }

void SortFavourites(QStringList& list) { std::stable_sort(list.begin(), list.end(), FavouriteLess); }

qsizetype FavouriteInsertPosition(const QStringList& sorted, const QString& text)
{
    // upper_bound places a new entry after all entries equal to it ignoring case, so the earlier
    // entries keep their places.
    return std::upper_bound(sorted.begin(), sorted.end(), text, FavouriteLess) - sorted.begin();
}

QString FavouriteText(const QString& text)
{
    QString result = TrimText(text);
    result.remove(u'\r');
    result.remove(u'\n');
    // Spaces that stood before a line break at the end would otherwise stay.
    return TrimText(result);
}

AddResult AddFavourite(QStringList& sorted, const QString& text, qsizetype* position)
{
    const QString entry = FavouriteText(text);
    // Length is checked before emptiness, both on the normalised text, so a line of 300 spaces
    // gives Empty, not TooLong.
    if (entry.size() > kMaxFavouriteLength)
        return AddResult::TooLong;
    if (entry.isEmpty())
        return AddResult::Empty;
    // Entries read from a file are taken as they are, so a duplicate may sit
    // anywhere among the entries equal ignoring case: look at all of them.
    for (const QString& existing : sorted)
        if (existing.compare(entry, Qt::CaseInsensitive) == 0)
            return AddResult::Duplicate;
    const qsizetype at = FavouriteInsertPosition(sorted, entry);
    sorted.insert(at, entry);
    if (position)
        *position = at;
    return AddResult::Added;
}

QByteArray FavouritesFileBytes(const QStringList& entries)
{
    QStringList kept;
    for (const QString& entry : entries)
        if (!TrimSpaces(entry).isEmpty())
            kept << entry;
    if (kept.isEmpty())
        return QByteArray();
    return TextFileBytes(kept.join(QStringLiteral("\r\n")));  // adds the last line's CR LF
}

bool WriteFavouritesFile(const QString& path, const QStringList& entries, QString* error)
{
    return WriteFileBytes(path, FavouritesFileBytes(entries), error);
}

FavouritesFile DecodeFavouritesFile(const QByteArray& bytes)
{
    FavouritesFile file;
    // The raw bytes are searched for NUL before any decoding, and a single NUL refuses the whole
    // file.
    if (bytes.contains('\0')) {
        file.error = QStringLiteral("It is not a text file: it holds NUL bytes.");
        return file;
    }
    const QString text = DecodeTextFileBytes(bytes);
    for (const QStringView line : QStringView(text).split(QStringLiteral("\r\n"))) {
        if (TrimSpaces(line).isEmpty())
            continue;
        // Length is measured on the line as read, spaces included; long lines are counted, not
        // cut.
        if (line.size() > kMaxFavouriteLength) {
            ++file.linesTooLong;
            continue;
        }
        file.entries << line.toString();
    }
    // File order is not trusted: sorting here keeps CompleteFavourite's binary search valid.
    SortFavourites(file.entries);
    return file;
}

FavouritesFile ReadFavouritesFile(const QString& path)
{
    QByteArray bytes;
    QString reason;
    const FileRefusal refusal = ReadRegularFile(path, kMaxFavouritesFileBytes, &bytes, &reason);
    if (refusal != FileRefusal::None) {
        FavouritesFile file;
        file.missing = refusal == FileRefusal::Missing;
        file.error = reason.isEmpty() ? QStringLiteral("It cannot be read.") : reason;
        return file;
    }
    return DecodeFavouritesFile(bytes);
}

QString CompleteFavourite(const QStringList& sorted, const QString& phrase)
{
    if (phrase.isEmpty())
        return QString();
    // Entries that begin with phrase sort together, the first of them at the lower bound, so one
    // test settles it: with "Good day" and "good morning" and the phrase "good m", the bound
    // passes "Good day" and lands on "good morning", which matches.
    const auto first = std::lower_bound(sorted.begin(), sorted.end(), phrase, FavouriteLess);
    if (first != sorted.end() && first->startsWith(phrase, Qt::CaseInsensitive))
        return *first;
    return QString();
}
