// The common module: text and file helpers that every subsystem uses, and the
// process-wide flags. Pure code (Qt Core only); the window side is in Platform.h.
#pragma once

#include <QString>

// Largest document the editor and the text files hold.
inline constexpr int kMaxTextLength = 32000;

// Process-wide flags. One object, so that tests can reset it between cases.
struct AppFlags {
    bool gOnTop = false;
    bool gTransparent = false;
    bool gPrivateFile = false;
    bool gCapitalizeFirst = false;
    bool gSettingsReset = false;
    int gPhraseStart = 1;
    QString gPassword;
    bool gPassError = false;
};
AppFlags& g();
void ResetFlags();

// Text helpers.
QString TrimText(const QString& text);     // strips U+0020 only
QStringView TrimSpaces(QStringView text);  // the same, without a copy
int CountLineBreaks(const QString& text);  // number of CRs; -1 for ""

// File helpers. Paths use '/' and accept '\' too.
QString FileTitleOf(const QString& path);
bool FileExists(const QString& path);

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
QString ReadAutosaveFile(const QString& path);
QString DecodeAutosaveBytes(const QByteArray& bytes);  // the decoding step of ReadAutosaveFile

QByteArray EncodeCodePage1256(const QString& text);
QString DecodeCodePage1256(const QByteArray& bytes);

// The program folder: $VELOTRA_HOME when set, else the executable's folder.
// data/, temp/ and help/ inside it are created when missing.
QString ProgramFolder();
// ProgramFolder()/data/fileName and ProgramFolder()/temp/fileName; when those
// folders cannot be written, $XDG_DATA_HOME/velotra/data and .../temp
// (~/.local/share/velotra when XDG_DATA_HOME is not set).
QString DataPath(const QString& fileName);
QString TempPath(const QString& fileName);

// System information.
int GetPlatformId();       // 2: the platform test of start-up always passes here
QString GetOSVersion();    // "2.10.0": never the version that skips menu pictures
QString GetSystemFolder(); // the folder of the system's programs
QString CurrentUserName(); // the login name
