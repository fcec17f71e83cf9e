/*
 * Runs the spell and suggest modes of the command-line tool. It loads the word list of the program
 * folder, then streams each input line by line. For each line it writes the checker's words joined
 * by spaces, followed by the line's own end. Input is read a megabyte at a time. A line that is
 * not valid UTF-8 stops that input, reporting the byte offset of the fault, and an output failure
 * stops the whole run.
 */
#include "SpellModes.h"

#include "core/spell/SpellCheck.h"
#include "core/spell/WordDictionary.h"
#include "core/text/ProgramFolder.h"
#include "core/text/Utf8.h"

#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kProgram = "velotra-convert";
constexpr std::size_t kReadSize = 1 << 20;

// The word list of the program folder (ProgramFolderOf the executable's folder).
QString dictionaryPath()
{
    std::error_code error;
    // The executable's folder comes from /proc/self/exe; when that link cannot be read, the
    // current folder is used instead.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    const QString folder = error ? QStringLiteral(".") : QString::fromStdString(exe.parent_path().string());
    return ProgramFolderOf(folder) + QStringLiteral("/data/vltrspl.dat");
}

// Offset of the first byte that is not valid UTF-8, or -1.
qsizetype invalidUtf8At(const char* data, qsizetype size)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const auto* end = p + size;
    // decodeOne writes the character's UTF-16 units here, and only its length is used. A length of
    // 0, a sequence cut off by the end, counts as invalid as well, since the line is complete. For
    // example, for "a" followed by a lone C3, 1 is returned.
    char16_t scratch[2];
    for (const auto* at = p; at < end;) {
        char16_t* out = scratch;
        const int length = utf8::decodeOne(at, end, out);
        if (length <= 0)
            return at - p;
        at += length;
    }
    return -1;
}

QByteArray resultLine(bool suggest, const WordDictionary& dictionary, const QString& line)
{
    // suggest treats the trimmed line as one word and lists its suggestions; spell lists the words
    // of the line that CheckSpelling returns.
    const QStringList words = suggest ? Suggest(dictionary, line.trimmed()).words : CheckSpelling(line, dictionary);
    return words.join(u' ').toUtf8();
}

bool write(const QByteArray& bytes)
{
    return std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) == std::size_t(bytes.size());
}

enum class Outcome { Ok, Failed, OutputFailed };

Outcome runInput(bool suggest, const WordDictionary& dictionary, const std::string& name)
{
    const bool isStdin = name == "-";
    const std::string shown = isStdin ? std::string("standard input") : name;
    std::FILE* in = isStdin ? stdin : std::fopen(name.c_str(), "rb");
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s: %s\n", kProgram, shown.c_str(), std::strerror(errno));
        return Outcome::Failed;
    }
    Outcome outcome = Outcome::Ok;
    QByteArray pending;
    qint64 consumed = 0;  // bytes of the input before pending
    std::vector<char> buffer(kReadSize);
    bool atEnd = false;
    while (outcome == Outcome::Ok && !atEnd) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
        pending.append(buffer.data(), qsizetype(got));
        if (got < buffer.size()) {
            if (std::ferror(in)) {
                std::fprintf(stderr, "%s: cannot read %s: %s\n", kProgram, shown.c_str(), std::strerror(errno));
                outcome = Outcome::Failed;
                break;
            }
            atEnd = true;
        }
        qsizetype start = 0;
        for (;;) {
            qsizetype newline = pending.indexOf('\n', start);
            // When no line feed is left, the rest waits for the next read, unless the input has
            // ended and bytes remain; those bytes form a last line with no end.
            if (newline < 0 && !(atEnd && start < pending.size()))
                break;
            const qsizetype next = newline < 0 ? pending.size() : newline + 1;
            qsizetype stop = newline < 0 ? pending.size() : newline;
            // A CR before the LF belongs to the line end written back, not to the line checked.
            if (stop > start && pending[stop - 1] == '\r')
                --stop;
            const qsizetype bad = invalidUtf8At(pending.constData() + start, stop - start);
            if (bad >= 0) {
                std::fprintf(stderr, "%s: %s: invalid UTF-8 at byte %lld\n", kProgram, shown.c_str(),
                             static_cast<long long>(consumed + start + bad));
                outcome = Outcome::Failed;
                break;
            }
            const QString line = QString::fromUtf8(pending.constData() + start, stop - start);
            // The result is followed by the input's own end bytes (CR LF, LF or nothing), so each
            // output line matches one input line.
            if (!write(resultLine(suggest, dictionary, line) + pending.mid(stop, next - stop))) {
                outcome = Outcome::OutputFailed;
                break;
            }
            start = next;
        }
        // Finished lines leave pending and a partial line stays, while consumed keeps error
        // offsets counted from the start of the input. For example, with pending "ab\ncd" and no
        // more input yet, start is 3, consumed grows by 3 and pending becomes "cd".
        consumed += start;
        pending.remove(0, start);
    }
    // clearerr clears the end-of-file mark of standard input, so a later "-" operand can read it
    // again.
    if (!isStdin)
        std::fclose(in);
    else
        std::clearerr(stdin);
    return outcome;
}

} // namespace

bool IsSpellMode(const std::string& name) { return name == "spell" || name == "suggest"; }

void PrintSpellModes(std::FILE* to)
{
    std::fprintf(to, "  %-12s %s\n", "spell", "each line: its misspelt words, as the spelling checker lists them");
    std::fprintf(to, "  %-12s %s\n", "suggest", "each line one word: the spelling checker's suggestions for it");
    std::fprintf(to, "  (spell and suggest read the word list data/vltrspl.dat of the program folder)\n");
}

int RunSpellMode(const std::vector<std::string>& operands)
{
    const bool suggest = operands.front() == "suggest";
    std::vector<std::string> inputs(operands.begin() + 1, operands.end());
    if (inputs.empty())
        inputs.push_back("-");
    WordDictionary dictionary;
    if (!dictionary.Load(dictionaryPath())) {
        std::fprintf(stderr, "%s: cannot read the word list %s: %s\n", kProgram, qPrintable(dictionary.path()),
                     qPrintable(dictionary.error()));
        return 1;
    }
    static char outputBuffer[1 << 16];
    // The 64 KiB buffer is static because stdout keeps using it until the program ends.
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    int code = 0;
    for (const std::string& name : inputs) {
        const Outcome outcome = runInput(suggest, dictionary, name);
        // ferror on stdout catches a write failure that an earlier buffered write did not report.
        if (outcome == Outcome::OutputFailed || (outcome == Outcome::Ok && std::ferror(stdout))) {
            std::fprintf(stderr, "%s: cannot write the output: %s\n", kProgram, std::strerror(errno));
            return 1;
        }
        // A failed input sets status 1, but the remaining inputs are still processed; only an
        // output failure ends the run at once.
        if (outcome == Outcome::Failed)
            code = 1;
    }
    // The final flush can be the first place where buffered output fails.
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "%s: cannot write the output: %s\n", kProgram, std::strerror(errno));
        return 1;
    }
    return code;
}
