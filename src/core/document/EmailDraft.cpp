/*
 * Builds an unsent mail message from the editor text. EmailDraftBytes encodes the text plus a
 * final CR LF, then chooses a transfer encoding: 7bit or 8bit when every line fits, otherwise
 * QuotedPrintable. It also chooses format=flowed or format=fixed from the same split lines. It
 * then writes a fixed header block, an empty line and the body.
 */
#include "core/document/EmailDraft.h"

#include <QList>

namespace {

constexpr int kMaxLineBytes = 998;  // RFC 5322, without the CR LF
constexpr int kMaxEncodedLine = 76;

bool allAscii(const QByteArray& bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool linesFit(const QList<QByteArray>& lines)
{
    for (const QByteArray& line : lines)
        if (line.size() > kMaxLineBytes)
            return false;
    return true;
}

// Under format=flowed a line ending in a space is joined to the next one, and
// a reader takes one leading space away (RFC 3676); a quote mark or "From "
// at a line's start is changed by some readers too.
bool readsTheSameFlowed(const QList<QByteArray>& lines)
{
    for (const QByteArray& line : lines)
        if (line.endsWith(' ') || line.startsWith(' ') || line.startsWith('>') || line.startsWith("From "))
            return false;
    return true;
}

} // namespace

QByteArray QuotedPrintable(const QByteArray& bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(bytes.size() * 3);
    // "ab\r\ncd\r\n" splits into "ab\r", "cd\r" and ""; the first two get hard breaks, and the
    // empty last piece adds nothing.
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        // The last piece has no line end after it, so a '\r' left there is not chopped and comes
        // out as =0D.
        const bool hardBreak = i + 1 < lines.size();
        if (hardBreak && line.endsWith('\r'))
            line.chop(1);
        int column = 0;
        for (qsizetype j = 0; j < line.size(); ++j) {
            const auto c = static_cast<unsigned char>(line[j]);
            const bool last = j + 1 == line.size();
            // A space or tab at a line's end would be dropped by transports.
            const bool plain = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last);
            const int width = plain ? 1 : 3;
            // One column is kept free for the soft break's '='. At column 73 an escape (width 3)
            // reaches 76 > 75, so the line breaks first and never exceeds 76 characters.
            if (column + width > kMaxEncodedLine - 1) {
                out += "=\r\n";  // soft break
                column = 0;
            }
            if (plain) {
                out += char(c);
            } else {
                out += '=';
                out += hex[c >> 4];
                out += hex[c & 15];
            }
            column += width;
        }
        if (hardBreak)
            out += "\r\n";
    }
    return out;
}

QByteArray EmailDraftBytes(const QString& text, TextFormat documentFormat)
{
    const QString bodyText = text + QStringLiteral("\r\n");
    const bool codePage = documentFormat.encoding == TextEncoding::CodePage1256 && FitsCodePage1256(bodyText);
    const QByteArray body = codePage ? EncodeCodePage1256(bodyText) : bodyText.toUtf8();

    // The CR is dropped only in these copies, for the length and flowed checks; body keeps its CR
    // LF line ends.
    QList<QByteArray> lines = body.split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);

    QByteArray transfer = "7bit";
    QByteArray encodedBody = body;
    // A line that is too long decides alone: non-ASCII text with such a line is sent as
    // quoted-printable, not 8bit.
    if (!linesFit(lines)) {
        transfer = "quoted-printable";
        encodedBody = QuotedPrintable(body);
    } else if (!allAscii(body)) {
        transfer = "8bit";
    }

    QByteArray draft;
    draft += "From:\r\n";
    draft += "To:\r\n";
    draft += "Subject: \r\n";
    draft += "MIME-Version: 1.0\r\n";
    draft += "Content-Type: text/plain;\r\n";
    draft += readsTheSameFlowed(lines) ? "\tformat=flowed;\r\n" : "\tformat=fixed;\r\n";
    draft += QByteArray("\tcharset=\"") + (codePage ? "windows-1256" : "utf-8") + "\";\r\n";
    draft += "\treply-type=original\r\n";
    draft += "Content-Transfer-Encoding: " + transfer + "\r\n";
    draft += "X-Priority: 3\r\n";
    draft += "X-MSMail-Priority: Normal\r\n";
    draft += "X-Unsent: 1\r\n";
    draft += "X-MimeOLE: Produced By Microsoft MimeOLE V6.00.2900.2180\r\n";
    draft += "\r\n";
    draft += encodedBody;
    return draft;
}
