#include "core/text/allMod.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>
#include <unistd.h>
#include <pwd.h>

AppFlags& g()
{
    static AppFlags flags;
    return flags;
}

void ResetFlags() { g() = AppFlags{}; }

QStringView TrimSpaces(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.sliced(begin, end - begin);
}

QString TrimText(const QString& text) { return TrimSpaces(text).toString(); }

int CountLineBreaks(const QString& text)
{
    if (text.isEmpty())
        return -1;
    return int(text.count(u'\r'));
}

QString FileTitleOf(const QString& path)
{
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    if (slash < 0)
        return QString();
    const QString name = path.mid(slash + 1);
    if (name.size() < 4)
        return name;
    return name.left(name.size() - 4);
}

bool FileExists(const QString& path)
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && !info.isDir();
}

bool LooksLikeUtf8Text(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return true;
    bool multiByte = false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        char32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n)
            return false;
        for (int k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // overlong forms, surrogates and values past U+10FFFF are not UTF-8
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        multiByte = true;
        i += len;
    }
    return multiByte;
}

QString DecodeCodePage1256(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1256");
    return decoder(bytes);
}

namespace {

// Windows-1256 byte of each character of the upper half of the code page; 0 for
// characters outside it. A table lookup instead of a codec call: the autosave
// encodes the whole text at every keystroke, and the codec took a third of it.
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

// The text in Windows-1256; false when a character is not in the code page.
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

QByteArray EncodeCodePage1256(const QString& text)
{
    QByteArray bytes;
    if (encodeCodePage1256(text, &bytes))
        return bytes;
    QStringEncoder encoder("windows-1256");
    return encoder(text);  // the characters it lacks become '?'
}

bool FitsCodePage1256(const QString& text)
{
    QByteArray bytes;
    return encodeCodePage1256(text, &bytes);
}

QByteArray TextFileBytes(const QString& text, TextEncoding preferred)
{
    const QString content = text + QLatin1String("\r\n");
    if (preferred == TextEncoding::Utf8)
        return content.toUtf8();
    QByteArray bytes;
    // A first byte 0xFF reads back as the start of a UTF-16 mark and loses two
    // characters; such a text, like one the code page cannot hold, goes in UTF-8.
    if (encodeCodePage1256(content, &bytes) && static_cast<unsigned char>(bytes.at(0)) != 0xFF)
        return bytes;
    return content.toUtf8();
}

QString ReadTextFile(const QString& path, TextEncoding* encoding)
{
    if (encoding)
        *encoding = TextEncoding::CodePage1256;
    QFile file(path);
    if (!file.exists() || file.size() > kMaxTextLength)
        return QString();
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.read(kMaxTextLength + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxTextLength)
        return QString();

    QString text;
    if (LooksLikeUtf8Text(bytes)) {
        text = QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes);
        if (encoding)
            *encoding = TextEncoding::Utf8;
    } else {
        text = DecodeCodePage1256(bytes);
        // A first byte 0xFF (the mark FF FE of a UTF-16 file) takes two characters with it.
        if (!bytes.isEmpty() && static_cast<unsigned char>(bytes.at(0)) == 0xFF)
            text.remove(0, 2);
    }
    // Lines end in CR LF in the editor; files from other programs may end them in a
    // lone LF (or CR), which are read as line ends too.
    if (text.contains(u'\n') || text.contains(u'\r')) {
        QString normalised;
        normalised.reserve(text.size() + text.size() / 16);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (c == u'\r') {
                normalised += QLatin1String("\r\n");
                if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                    ++i;
            } else if (c == u'\n') {
                normalised += QLatin1String("\r\n");
            } else {
                normalised += c;
            }
        }
        text = normalised;
    }
    // Line by line reading, each line given back a CR LF: a missing final line end
    // and a final CR LF come out the same, so only one final CR LF goes.
    if (text.endsWith(u"\r\n"))
        text.chop(2);
    return text;
}

bool WriteTextFile(const QString& path, const QString& text, TextEncoding preferred, QString* error)
{
    // A read-only target is made writable first, as a plain save over it expects.
    if (QFile::exists(path))
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);

    const QByteArray bytes = TextFileBytes(text, preferred);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString ProgramFolder()
{
    QString folder = qEnvironmentVariable("VELOTRA_HOME");
    if (folder.isEmpty())
        folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    static QString prepared;
    if (prepared != folder) {
        QDir dir(folder);
        for (const char* sub : {"data", "temp", "help"})
            dir.mkpath(QString::fromLatin1(sub));
        prepared = folder;
    }
    return folder;
}

namespace {

bool writableFolder(const QString& folder)
{
    QDir().mkpath(folder);
    return ::access(QFile::encodeName(folder).constData(), W_OK | X_OK) == 0;
}

QString userDataFolder()
{
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/velotra");
}

// The folder that holds data/ and temp/: the program folder, or the user's
// data folder when the program folder's data/ or temp/ cannot be written (an
// installed program). Checked once per program folder, not at every keystroke.
QString dataRoot()
{
    const QString program = ProgramFolder();
    const QString user = userDataFolder();
    static QString checkedProgram, checkedUser, root;
    if (program != checkedProgram || user != checkedUser) {
        root = program;
        if (!writableFolder(program + QStringLiteral("/data")) || !writableFolder(program + QStringLiteral("/temp"))) {
            root = user;
            for (const char* sub : {"data", "temp"}) {
                const QString folder = user + u'/' + QLatin1String(sub);
                QDir().mkpath(folder);
                QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            }
            QFile::setPermissions(user, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        checkedProgram = program;
        checkedUser = user;
    }
    return root;
}

} // namespace

QString DataPath(const QString& fileName) { return dataRoot() + QLatin1String("/data/") + fileName; }
QString TempPath(const QString& fileName) { return dataRoot() + QLatin1String("/temp/") + fileName; }

int GetPlatformId() { return 2; }

QString GetOSVersion() { return QStringLiteral("2.10.0"); }

QString GetSystemFolder() { return QStringLiteral("/usr/bin"); }

QString CurrentUserName()
{
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}
