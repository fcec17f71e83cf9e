// Private documents: a text kept unreadable in a plain text editor by a
// scramble with a pass phrase. It is not encryption: the key is one small
// integer, found by trying a few thousand values. The file is the body (codes
// 100 to 199 of the Arabic code page Windows-1256, so no line break inside)
// and a final CR LF; no header, no signature.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Longest body written or read, in characters (bytes): a text of more than
// about 21,300 characters does not fit.
inline constexpr int kMaxPrivateBody = 32000;

// The code of a character in Windows-1256 (0 to 255); 63 ('?') for a character
// the code page lacks.
int CodePage1256Code(QChar c);

// The key of a pass phrase; the built-in phrase stands for an empty one.
int PrivateKey(const QString& passPhrase);

// Helpers of the scramble, pure string operations.
QString StripSpaces(const QString& text);
// The characters at the 2nd, 4th, ... positions, then those at the 1st, 3rd, ...
QString Deinterleave(const QString& text);
// The inverse of Deinterleave: Interleave(Deinterleave(t)) == t.
QString Interleave(const QString& text);

// The body of a text, or nothing when the text cannot be written privately:
// it is empty, or a character's code plus the key falls outside 10..999 (the
// three digits the format gives each character; a pass phrase of many rising
// characters can raise the key that far).
std::optional<QString> EncodePrivate(const QString& text, const QString& passPhrase);
// The text of a body, or nothing when the body is not one or the pass phrase
// does not fit it. A wrong pass phrase is found only through such a failure;
// otherwise it gives a garbled text.
std::optional<QString> DecodePrivate(const QString& body, const QString& passPhrase);

// The bytes of a private file: the body in Windows-1256 and CR LF. The body
// must hold only characters of the code page (EncodePrivate's do).
QByteArray PrivateFileBytes(const QString& body);
// The body held by a private file's bytes: Windows-1256 (UTF-8 when the file
// starts with a byte-order mark, as another editor may have re-saved it), one
// final line end dropped.
QString PrivateBodyFromBytes(const QByteArray& bytes);
// Largest private file read: the longest body and the CR LF the writer adds,
// so that every file written opens again. The body read is checked against
// kMaxPrivateBody too.
inline constexpr qint64 kMaxPrivateFileBytes = kMaxPrivateBody + 2;

// The note written beside a private file, for whoever finds it without the
// program: its path (the document's, its name's last four characters, the
// extension, replaced by " Read me.txt") and its text.
QString PrivateCompanionPath(const QString& documentPath);
QString PrivateCompanionText(const QString& documentPath);
