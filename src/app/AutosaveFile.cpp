#include "app/AutosaveFile.h"

#include "app/common/allMod.h"

#include <QFile>
#include <array>
#include <cstdio>

namespace {

// Windows-1256 byte of each character of the upper half of the code page;
// 0 for characters outside it. A table lookup instead of a codec call at
// every keystroke: the codec took a third of the keystroke's time.
const std::array<uint8_t, 65536>& upperHalfBytes()
{
    static const auto table = [] {
        std::array<uint8_t, 65536> t{};
        QByteArray bytes;
        for (int b = 0x80; b <= 0xFF; ++b)
            bytes.append(char(b));
        const QString decoded = DecodeCodePage1256(bytes);
        if (decoded.size() == bytes.size()) {
            for (int i = 0; i < decoded.size(); ++i)
                if (decoded.at(i).unicode() >= 0x80 && decoded.at(i) != QChar::ReplacementCharacter)
                    t[decoded.at(i).unicode()] = uint8_t(0x80 + i);
        }
        return t;
    }();
    return table;
}

// The text in Windows-1256, or nothing when a character is not in the code page.
bool encodeCodePage1256(const QString& text, QByteArray* out)
{
    const auto& table = upperHalfBytes();
    out->resize(text.size());
    char* dst = out->data();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *dst++ = char(u);
        } else if (const uint8_t b = table[u]) {
            *dst++ = char(b);
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

QByteArray AutosaveBytes(const QString& text)
{
    const QString content = text + QLatin1String("\r\n");
    QByteArray bytes;
    // A first byte 0xFF reads back as the start of a UTF-16 mark and loses
    // two characters; such a text is kept in UTF-8 instead.
    if (encodeCodePage1256(content, &bytes) && static_cast<unsigned char>(bytes.at(0)) != 0xFF)
        return bytes;
    return content.toUtf8();
}

bool WriteAutosaveFile(const QString& path, const QString& text)
{
    const QByteArray bytes = AutosaveBytes(text);
    const QString temporary = path + QStringLiteral(".new");
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written || std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return false;
    }
    return true;
}

AutosaveWriter::AutosaveWriter()
    : m_thread([this] { run(); })
{
}

AutosaveWriter::~AutosaveWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;  // the worker writes what is waiting before it stops
    }
    m_wake.notify_all();
    m_thread.join();
}

void AutosaveWriter::Write(const QString& path, const QString& text)
{
    {
        std::lock_guard lock(m_mutex);
        m_pending.emplace(path, text);
    }
    m_wake.notify_one();
}

void AutosaveWriter::Flush()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_pending && !m_busy; });
}

void AutosaveWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_pending || m_stop; });
        if (!m_pending)
            return;  // stopping, nothing left
        const auto [path, text] = std::move(*m_pending);
        m_pending.reset();
        m_busy = true;
        lock.unlock();
        WriteAutosaveFile(path, text);  // a failed write is silent; editing goes on
        lock.lock();
        m_busy = false;
        if (!m_pending)
            m_idle.notify_all();
    }
}
