// velotra-convert: the editor's conversions as a command-line filter.
// UTF-8 in (files, or standard input), UTF-8 out on standard output; the
// text streams through in pieces, so input of any size runs in little memory.
// A regular file is read a megabyte at a time; a pipe or a terminal as its
// data arrives, with each line written out as soon as it has been read.

#include "SpellModes.h"
#include "core/convert/ConvertStream.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kProgram = "velotra-convert";
constexpr std::size_t kReadSize = 1 << 20;

// kUsage, 2, is the status the help text gives for an unknown mode or option; kFailed covers read,
// UTF-8 and write errors.
enum ExitCode { kOk = 0, kFailed = 1, kUsage = 2 };

void printUsage(std::FILE* to)
{
    std::fprintf(to,
                 "Usage: %s MODE [FILE...]\n"
                 "Converts the UTF-8 text of the files (or of standard input when no file is\n"
                 "given, or for -) and writes it in UTF-8 to standard output. Line ends are\n"
                 "kept as they are, except that to-sms merges two CRs in a row into one, as\n"
                 "its rules say; each file is converted on its own. The modes calc, words\n"
                 "and roman read each line (ended by LF or CR LF) on its own and write one\n"
                 "line for it. Input from a pipe or a terminal is converted as it arrives:\n"
                 "each line is written out once it has been read.\n"
                 "\n"
                 "Modes:\n",
                 kProgram);
    // Each conversion mode is listed from the mode table with its name padded to twelve columns,
    // followed by the spell modes in the same layout.
    for (const ConversionModeInfo& info : ConversionModes())
        std::fprintf(to, "  %-12s %s\n", info.name, info.description);
    PrintSpellModes(to);
    std::fprintf(to,
                 "\n"
                 "Options:\n"
                 "  -h, --help   show this help and exit\n"
                 "\n"
                 "Exit status: 0 when all went well; 1 when a file could not be read, was not\n"
                 "valid UTF-8 (the text before the bad byte is converted, the rest is not)\n"
                 "or the output could not be written; 2 for an unknown mode or option.\n");
}

int usageError(const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    printUsage(stderr);
    return kUsage;
}

bool writeOut(const char* data, qsizetype size)
{
    // This is the sink of each ConvertStream: it returns false on a short write, which the stream
    // reports as OutputFailed.
    return std::fwrite(data, 1, std::size_t(size), stdout) == std::size_t(size);
}

int outputFailed()
{
    std::fprintf(stderr, "%s: cannot write the output: %s\n", kProgram, std::strerror(errno));
    return kFailed;
}

struct InputResult {
    // ok false means this input had a read or UTF-8 error, already reported; outputFailed true
    // means main must stop with status 1 at once.
    bool ok = true;
    bool outputFailed = false;
};

// Reads all of `in` into the stream: a megabyte at a time from a regular
// file; from a pipe or a terminal whatever has arrived, handing over each
// finished line at once.
ConvertStream::Status pump(std::FILE* in, ConvertStream& stream, std::vector<char>& buffer, bool& readFailed)
{
    struct stat info {};
    const int fd = fileno(in);
    // A regular file is read with buffered fread, a megabyte at a time. Anything else, such as a
    // pipe or a terminal, is read with read on the descriptor, which returns what has arrived
    // instead of waiting to fill the buffer. When fstat fails, the input is read as a regular
    // file.
    const bool arrivesLive = fstat(fd, &info) == 0 && !S_ISREG(info.st_mode);
    if (!arrivesLive) {
        for (;;) {
            const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), in);
            if (got > 0) {
                const ConvertStream::Status status = stream.write(buffer.data(), qsizetype(got));
                if (status != ConvertStream::Status::Ok)
                    return status;
            }
            // A short fread means end of file or an error; the bytes it did return have already
            // gone into the stream.
            if (got < buffer.size()) {
                if (std::ferror(in)) {
                    readFailed = true;
                    // A read error returns Ok with readFailed set and without calling finish, so
                    // text still held in the stream is not written.
                    return ConvertStream::Status::Ok;
                }
                if (std::feof(in))
                    return stream.finish();
            }
        }
    }
    for (;;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got < 0) {
            // A read interrupted by a signal is retried.
            if (errno == EINTR)
                continue;
            readFailed = true;
            return ConvertStream::Status::Ok;
        }
        if (got == 0)
            return stream.finish();
        ConvertStream::Status status = stream.write(buffer.data(), qsizetype(got));
        // flushLines hands over every finished line at once, and fflush pushes it past the full
        // buffering of stdout. This way a line from a pipe or a terminal is written as soon as its
        // line feed is read.
        if (status == ConvertStream::Status::Ok)
            status = stream.flushLines();
        if (status != ConvertStream::Status::Ok)
            return status;
        if (std::fflush(stdout) != 0)
            return ConvertStream::Status::OutputFailed;
    }
}

// Converts one input; reports its own errors.
InputResult convertInput(ConversionMode mode, const std::string& name, std::vector<char>& buffer)
{
    const bool isStdin = name == "-";
    const std::string shown = isStdin ? std::string("standard input") : name;
    std::FILE* in = isStdin ? stdin : std::fopen(name.c_str(), "rb");
    if (!in) {
        std::fprintf(stderr, "%s: cannot read %s: %s\n", kProgram, shown.c_str(), std::strerror(errno));
        return {false, false};
    }
    ConvertStream stream(mode, writeOut);
    InputResult result;
    bool readFailed = false;
    const ConvertStream::Status status = pump(in, stream, buffer, readFailed);
    // A read error and a UTF-8 error can both be reported for the same input.
    if (readFailed) {
        std::fprintf(stderr, "%s: cannot read %s: %s\n", kProgram, shown.c_str(), std::strerror(errno));
        result.ok = false;
    }
    if (status == ConvertStream::Status::InvalidUtf8) {
        std::fprintf(stderr, "%s: %s: invalid UTF-8 at byte %lld\n", kProgram, shown.c_str(),
                     static_cast<long long>(stream.errorOffset()));
        result.ok = false;
    } else if (status == ConvertStream::Status::OutputFailed) {
        result.ok = false;
        result.outputFailed = true;
    }
    // clearerr clears the end-of-file mark of standard input, so a later "-" operand can read it
    // again.
    if (!isStdin)
        std::fclose(in);
    else
        std::clearerr(stdin);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "-h" || arg == "--help")) {
            printUsage(stdout);
            // Help goes to stdout; the status is 1 if it could not be written.
            return std::fflush(stdout) == 0 ? kOk : kFailed;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            // Any other argument beginning with '-' before "--" is refused with status 2.
            return usageError("unknown option '" + arg + "'");
        } else {
            // Anything else is an operand: a lone "-" for standard input, and every argument after
            // "--", even one that begins with '-'.
            operands.push_back(arg);
        }
    }
    if (operands.empty())
        return usageError("no mode given");
    // spell and suggest take all the operands, the mode included, and do not go through
    // ConvertStream.
    if (IsSpellMode(operands.front()))
        return RunSpellMode(operands);
    // The mode name is decoded with the local encoding, then matched exactly against the names of
    // the mode table.
    const QString modeName = QString::fromLocal8Bit(operands.front().c_str());
    const std::optional<ConversionMode> mode = ConversionModeFromName(modeName);
    if (!mode)
        return usageError("unknown mode '" + operands.front() + "'");
    operands.erase(operands.begin());
    // With no file given, standard input is read.
    if (operands.empty())
        operands.push_back("-");

    static char outputBuffer[1 << 16];
    // The 64 KiB buffer is static because stdout uses it until the program ends. The final fflush
    // reports write failures that buffered writes did not.
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
    // One read buffer serves every input in turn.
    std::vector<char> buffer(kReadSize);
    int code = kOk;
    for (const std::string& name : operands) {
        const InputResult result = convertInput(*mode, name, buffer);
        // An output failure stops the run; a failed input only sets status 1, and the next input
        // is still converted.
        if (result.outputFailed)
            return outputFailed();
        if (!result.ok)
            code = kFailed;
    }
    if (std::fflush(stdout) != 0)
        return outputFailed();
    return code;
}
