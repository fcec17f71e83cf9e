#include "core/document/PrivateDocument.h"

#include "core/text/Product.h"
#include "core/text/TextFiles.h"
#include "core/text/TextHelpers.h"

#include <QStringDecoder>

#include <array>

namespace {

// Stands for an empty pass phrase; the commands never pass one.
const QString kDefaultPassPhrase = QStringLiteral("GreenFalcon");

constexpr int kUnknownCode = 63;  // '?'

const std::array<QChar, 256>& codePageCharacters()
{
    static const auto table = [] {
        std::array<QChar, 256> t{};
        QByteArray bytes;
        for (int b = 0; b < 256; ++b)
            bytes.append(char(b));
        const QString decoded = DecodeCodePage1256(bytes);
        for (int b = 0; b < 256; ++b)
            t[b] = decoded.size() == 256 ? decoded.at(b) : QChar(b < 0x80 ? b : 0xFFFD);
        return t;
    }();
    return table;
}

const std::array<short, 65536>& codePageCodes()
{
    static const auto table = [] {
        std::array<short, 65536> t;
        t.fill(kUnknownCode);
        const auto& chars = codePageCharacters();
        for (int b = 0; b < 256; ++b)
            if (chars[b] != QChar::ReplacementCharacter)
                t[chars[b].unicode()] = short(b);
        return t;
    }();
    return table;
}

// The codes of a text's characters; a pair of surrogates (one character outside
// the code page) gives one '?'.
std::vector<int> codesOf(const QString& text)
{
    const auto& codes = codePageCodes();
    std::vector<int> out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.push_back(kUnknownCode);
            ++i;
        } else {
            out.push_back(codes[c.unicode()]);
        }
    }
    return out;
}

} // namespace

int CodePage1256Code(QChar c) { return codePageCodes()[c.unicode()]; }

int PrivateKey(const QString& passPhrase)
{
    const std::vector<int> c = codesOf(passPhrase.isEmpty() ? kDefaultPassPhrase : passPhrase);
    int k = c.front();
    for (size_t i = 1; i < c.size(); ++i) {
        const int now = c[i];
        const int before = c[i - 1];
        // Four rules in this order, each seeing the key the ones before it left
        // (the first one twice: a falling character can take its code off twice).
        if (now <= before && k - now >= 0)
            k -= now;
        if (now <= before && k - now >= 0)
            k -= now;
        if (now >= before && now >= k)
            k += now;
        if (now >= before && now < k)
            k += now;
    }
    return k;
}

QString StripSpaces(const QString& text)
{
    QString out = text;
    out.remove(u' ');
    return out;
}

QString Deinterleave(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 1; i < text.size(); i += 2)
        out.append(text.at(i));
    for (qsizetype i = 0; i < text.size(); i += 2)
        out.append(text.at(i));
    return out;
}

QString Interleave(const QString& text)
{
    const qsizetype half = text.size() / 2;
    QString out(text.size(), QChar());
    for (qsizetype i = 0; i < half; ++i)
        out[2 * i + 1] = text.at(i);
    for (qsizetype i = half; i < text.size(); ++i)
        out[2 * (i - half)] = text.at(i);
    return out;
}

std::optional<QString> EncodePrivate(const QString& text, const QString& passPhrase)
{
    if (text.isEmpty())
        return std::nullopt;
    const int key = PrivateKey(passPhrase);
    // Deinterleave works on characters of the code page, so a character outside
    // it (a surrogate pair included) is one '?' before the order is changed.
    const std::vector<int> codes = codesOf(text);
    QString characters;
    characters.reserve(qsizetype(codes.size()));
    for (const int code : codes)
        characters.append(QChar(code));  // codes as characters, only for the reordering
    const QString order = Deinterleave(characters);

    QString digits;
    digits.reserve(order.size() * 3);
    for (const QChar c : order) {
        const int value = key + c.unicode();
        if (value < 10 || value > 999)
            return std::nullopt;  // not three digits: it would not read back
        if (value < 100)
            digits.append(u'0');
        digits.append(QString::number(value));
    }
    digits = StripSpaces(digits);

    const auto& chars = codePageCharacters();
    QString body;
    body.reserve(digits.size() / 2 + 1);
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const int piece = QStringView(digits).mid(i, 2).toInt();
        body.append(chars[100 + piece]);
    }
    return body;
}

std::optional<QString> DecodePrivate(const QString& body, const QString& passPhrase)
{
    if (body.size() < 2)
        return std::nullopt;
    const int key = PrivateKey(passPhrase);
    const std::vector<int> codes = codesOf(body);
    QString digits;
    digits.reserve(qsizetype(codes.size()) * 2);
    for (size_t i = 0; i < codes.size(); ++i) {
        const int n = codes[i] - 100;
        if (n < 0)
            return std::nullopt;
        // the last piece may have been a single digit, or "0x" read as x
        if (n < 10 && i + 1 < codes.size())
            digits.append(u'0');
        digits.append(QString::number(n));
    }
    digits = StripSpaces(digits);

    const auto& chars = codePageCharacters();
    QString codesInOrder;
    codesInOrder.reserve(digits.size() / 3 + 1);
    for (qsizetype i = 0; i < digits.size(); i += 3) {
        QString group = digits.mid(i, 3);
        if (group.size() == 2)
            group.insert(1, u'0');  // the lost "0" of a final piece "0x"
        else if (group.size() == 1)
            group.prepend(u'0');
        bool ok = false;
        const int value = group.toInt(&ok);
        const int code = value - key;
        if (!ok || code < 0 || code > 255)
            return std::nullopt;
        codesInOrder.append(chars[code]);
    }
    return Interleave(codesInOrder);
}

QByteArray PrivateFileBytes(const QString& body)
{
    QByteArray bytes;
    bytes.reserve(body.size() + 2);
    for (const int code : codesOf(body))
        bytes.append(char(code));
    bytes.append("\r\n");
    return bytes;
}

QString PrivateBodyFromBytes(const QByteArray& bytes)
{
    QString body;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        body = utf8(bytes.mid(3));
    } else {
        const auto& chars = codePageCharacters();
        body.reserve(bytes.size());
        for (const char b : bytes)
            body.append(chars[uchar(b)]);
    }
    if (body.endsWith(QLatin1String("\r\n")))
        body.chop(2);
    else if (body.endsWith(u'\n') || body.endsWith(u'\r'))
        body.chop(1);
    return body;
}

QString PrivateCompanionPath(const QString& documentPath)
{
    const qsizetype slash = std::max(documentPath.lastIndexOf(u'/'), documentPath.lastIndexOf(u'\\'));
    const QString folder = documentPath.left(slash + 1);
    QString name = documentPath.mid(slash + 1);
    // A name of four characters or fewer keeps them all: the note must stay in
    // the document's folder and not take the folder's own name.
    if (name.size() > 4)
        name.chop(4);
    return folder + name + QStringLiteral(" Read me.txt");
}

QString PrivateCompanionText(const QString& documentPath)
{
    return QStringLiteral("Download Velotra to read ") + FileTitleOf(documentPath) + QStringLiteral(" text file\r\n")
        + QLatin1String(kProductPage);
}
