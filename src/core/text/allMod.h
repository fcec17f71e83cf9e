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

// The document reader: at most 32000 bytes, Windows-1256 (or UTF-8 when the
// file is valid UTF-8 with a multi-byte sequence or a byte-order mark), CR LF
// line ends, the final CR LF dropped. Every failure yields "".
QString ReadTextFile(const QString& path, TextEncoding* encoding = nullptr);

// The document writer: the text and a final CR LF, in Windows-1256 unless the
// text holds characters that code page lacks (then UTF-8), or UTF-8 when asked.
// Written through a temporary file renamed over the target. The reason of a
// failure goes to *error when given.
bool WriteTextFile(const QString& path, const QString& text, TextEncoding preferred = TextEncoding::CodePage1256,
                   QString* error = nullptr);

// Byte-level pieces of the file format, exposed for tests and other readers.
bool LooksLikeUtf8Text(const QByteArray& bytes);
bool FitsCodePage1256(const QString& text);
// The bytes of a text file: the text and a final CR LF, in Windows-1256 unless
// UTF-8 is asked for, the code page lacks a character, or the first byte would be 0xFF.
QByteArray TextFileBytes(const QString& text, TextEncoding preferred = TextEncoding::CodePage1256);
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
