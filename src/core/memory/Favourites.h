// Favourite sentences: the rules of a favourites list, its file format (the
// default list data/vltrfav.dat and the .lpf files) and the completion of a
// phrase being typed. Pure: no window.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Longest favourite sentence.
inline constexpr int kMaxFavouriteLength = 250;
// Largest list file read, opened or dropped.
inline constexpr qint64 kMaxFavouritesFileBytes = 1000000;

// The order of a list: alphabetical, ignoring case.
bool FavouriteLess(const QString& a, const QString& b);
// Sorts a list into that order (stable: entries equal but for case keep their order).
void SortFavourites(QStringList& list);
// The position where text is sorted into a sorted list.
qsizetype FavouriteInsertPosition(const QStringList& sorted, const QString& text);

// What adding a text to a list yields.
enum class AddResult { Added, TooLong, Empty, Duplicate };
// The text as a favourite: every CR and LF removed, leading and trailing spaces trimmed.
QString FavouriteText(const QString& text);
// Adds FavouriteText(text) to the sorted list unless it is longer than
// kMaxFavouriteLength, empty, or equal to an entry ignoring case; *position
// receives the new entry's index.
AddResult AddFavourite(QStringList& sorted, const QString& text, qsizetype* position = nullptr);

// The bytes of a list file: each entry that is not blank after trimming,
// followed by CR LF, in the order given; UTF-8 (with a byte-order mark only
// when the bytes would not read back as themselves without one).
QByteArray FavouritesFileBytes(const QStringList& entries);
bool WriteFavouritesFile(const QString& path, const QStringList& entries, QString* error = nullptr);

// What reading a list file found.
struct FavouritesFile {
    QStringList entries;   // sorted; empty when the file was refused
    QString error;         // why the file was refused: "" when it was read
    bool missing = false;  // refused because there is no such file
    int linesTooLong = 0;  // lines longer than kMaxFavouriteLength, left out
};
// Reads a list file: a regular file of at most kMaxFavouritesFileBytes, in
// UTF-8 or Windows-1256, one entry a line (CR LF, CR or LF); blank lines are
// skipped. A file holding NUL bytes is not a text file and is refused.
FavouritesFile ReadFavouritesFile(const QString& path);
FavouritesFile DecodeFavouritesFile(const QByteArray& bytes);  // the decoding step

// The favourite that completes phrase: the first entry of the sorted list that
// begins with phrase, ignoring case; "" for an empty phrase or when none does.
// A binary search: the keystroke path calls it with thousands of favourites.
QString CompleteFavourite(const QStringList& sorted, const QString& phrase);
