// The e-mail draft: the editor text as an unsent message file that the
// desktop's mail program opens for the user to address and send.
#pragma once

#include "core/text/TextFiles.h"

#include <QByteArray>
#include <QString>

// The bytes of the draft: the header block, one empty line, the text and a
// final CR LF. The body is in the document's encoding when that is Windows-1256
// and the code page holds the text, otherwise in UTF-8, and the charset says
// which. It is sent as it is (7bit for ASCII, 8bit otherwise) while every line
// fits the 998 bytes a message line may hold, as quoted-printable when one does
// not. format=flowed is declared only when no line would read differently
// under it (a line ending in a space would be joined to the next).
QByteArray EmailDraftBytes(const QString& text, TextFormat documentFormat = {});

// Quoted-printable (RFC 2045) of bytes whose lines end in CR LF: the line
// breaks stay hard breaks, and no encoded line is longer than 76 characters.
QByteArray QuotedPrintable(const QByteArray& bytes);
