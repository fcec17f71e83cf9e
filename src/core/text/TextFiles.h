// Text files: the document reader and writer, their encodings (UTF-8 and the
// Arabic code page Windows-1256), and the autosave file's bytes.
#pragma once

#include <QByteArray>
#include <QString>

// Encoding a text file was read in; a document is written back in it.
enum class TextEncoding { CodePage1256, Utf8 };

// The format a document keeps from the file it was read from: its encoding and
// whether its lines ended in LF alone. A new document is UTF-8 with CR LF.
struct TextFormat {
    TextEncoding encoding = TextEncoding::Utf8;
    bool lfOnly = false;
    TextFormat() = default;
    TextFormat(TextEncoding e, bool lf = false) : encoding(e), lfOnly(lf) {}  // NOLINT: implicit on purpose
    bool operator==(const TextFormat&) const = default;
};

// Largest file the program reads at all: a guard against huge files, far above
// what the editor holds (kMaxTextLength characters, counted after decoding).
inline constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

// Why a file was not read.
enum class FileRefusal { None, Missing, NotRegular, Unreadable, TooLarge };

// Reads a whole file, only when it is a regular file of at most maxBytes. A
// named pipe or a device is never opened (checked before the open, and again on
// the open descriptor). The reason of a refusal goes to *reason.
FileRefusal ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes, QString* reason = nullptr);

// The document reader: a regular file of at most kMaxFileBytes, in UTF-8 (with a
// byte-order mark, or valid UTF-8 that the charset detector takes for UTF-8) or
// Windows-1256; lines end in CR LF, CR or LF (reported in format->lfOnly), read
// as CR LF; the final line end dropped. The text is given whole, whatever its
// length: callers check it against kMaxTextLength. Every failure yields "" and
// the reason in *error.
QString ReadTextFile(const QString& path, TextFormat* format = nullptr, QString* error = nullptr);
// The decoding step of ReadTextFile, on bytes in memory.
QString DecodeTextFileBytes(const QByteArray& bytes, TextFormat* format = nullptr);
// The encoding the reader takes bytes without a byte-order mark for: Windows-1256
// unless they are valid UTF-8 with a multi-byte sequence and the charset detector
// does not rate Windows-1256 (or ISO-8859-6) above UTF-8 for them; pure ASCII is UTF-8.
TextEncoding DetectTextEncoding(const QByteArray& bytes);

// The document writer: TextFileBytes written through a temporary file renamed
// over the target; the write is flushed and checked before the rename, so a full
// disk leaves the old file whole. The reason of a failure goes to *error.
bool WriteTextFile(const QString& path, const QString& text, TextFormat format = {}, QString* error = nullptr);
// The same write of bytes given as they are (a private document's body).
bool WriteFileBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Byte-level pieces of the file format, exposed for tests and other readers.
bool LooksLikeUtf8Text(const QByteArray& bytes);
bool FitsCodePage1256(const QString& text);
// The bytes of a text file: the text and a final line end (CR LF, or LF for an
// lfOnly format), in the format's encoding. Windows-1256 gives way to UTF-8 when
// the code page lacks a character or when the bytes would read back as another
// text (valid UTF-8, a first byte 0xFF); UTF-8 gets a byte-order mark only when
// it would not read back as itself without one. So DecodeTextFileBytes always
// gives the text back (with its line breaks as CR LF).
QByteArray TextFileBytes(const QString& text, TextFormat format = {});

// The autosave file: a byte-order mark, the text in UTF-8 and CR LF. Its reader
// honours the mark (the text comes back exactly, whatever its length) and reads
// an older autosave without one as a document. "" when missing or unreadable.
QByteArray AutosaveFileBytes(const QString& text);
// The same bytes, given the text of an earlier call and what it returned:
// only the part between the ends the two texts share is encoded again.
QByteArray AutosaveFileBytes(const QString& text, const QString& before, const QByteArray& beforeBytes);
QString ReadAutosaveFile(const QString& path);
QString DecodeAutosaveBytes(const QByteArray& bytes);  // the decoding step of ReadAutosaveFile

QByteArray EncodeCodePage1256(const QString& text);
QString DecodeCodePage1256(const QByteArray& bytes);
