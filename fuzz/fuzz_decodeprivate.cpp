// Any bytes up to the largest private file read, taken as a private file and
// decoded with a few pass phrases: it must never crash or trip a sanitizer.
// Run with -max_len=32002 (kMaxPrivateFileBytes) to reach the longest bodies.
#include "core/document/PrivateDocument.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (qint64(size) > kMaxPrivateFileBytes)
        return -1;  // the program refuses such a file before reading its body
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString body = PrivateBodyFromBytes(bytes);
    // The empty phrase (the built-in one), a plain one, an Arabic one and one of
    // many rising characters, whose key is large.
    static const QString phrases[] = {
        QString(),
        QStringLiteral("secret"),
        QString::fromUtf8("\xd9\x83\xd9\x84\xd9\x85\xd8\xa9 \xd8\xb3\xd8\xb1"),
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"),
    };
    for (const QString& phrase : phrases)
        (void)DecodePrivate(body, phrase);
    return 0;
}
