// velotra-convert on a 100 MB file per mode, beside cat (the speed of reading
// and writing the same bytes) and uconv -x Arabic-Latin (a transliteration of
// the Arabic file), all run as child processes in the same program, so the
// figures come from the same machine load. Random interleaving is on unless
// the command line says otherwise, so with --benchmark_repetitions=N the cases
// alternate. Each case reports MB/s of input (per second of wall time, and
// per second of the child's CPU time), the child's peak memory and its speed
// over cat's latest on the same file.
//
// The files are generated from a fixed seed as chat-like lines (4 to 14 words,
// punctuation, CR LF or LF): Arabic words with some harakat, digits and Latin
// names (to-velotra, to-qalam, uconv); that text in Velotra (to-arabic); it as
// typed on the English layout (fix-arabic); English sentences (to-sms) and
// them as typed on the Arabic layout (fix-english). VELOTRA_BENCH_MB sets the
// size (default 100).
#include "core/convert/ConvertStream.h"
#include "core/convert/LayoutCorrection.h"
#include "core/convert/Velotra.h"

#include <QString>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

// Passed to posix_spawn so each child inherits this process's environment.
extern char** environ;

namespace {

#ifndef VELOTRA_CONVERT_PATH
// With the empty default, the velotra-convert cases skip unless VELOTRA_CONVERT names the binary.
#define VELOTRA_CONVERT_PATH ""
#endif

// Pool for arabicLine, from which words are picked uniformly by index.
const QStringList kArabicWords = {
    QStringLiteral(u"\u0627\u0644\u0633\u0644\u0627\u0645"), QStringLiteral(u"\u0639\u0644\u064A\u0643\u0645"),
    QStringLiteral(u"\u0643\u064A\u0641"), QStringLiteral(u"\u062D\u0627\u0644\u0643"),
    QStringLiteral(u"\u0627\u0644\u062D\u0645\u062F"), QStringLiteral(u"\u0644\u0644\u0647"),
    QStringLiteral(u"\u0634\u0643\u0631\u0627"), QStringLiteral(u"\u062C\u0632\u064A\u0644\u0627"),
    QStringLiteral(u"\u0645\u0639"), QStringLiteral(u"\u0641\u064A"), QStringLiteral(u"\u0645\u0646"),
    QStringLiteral(u"\u0625\u0644\u0649"), QStringLiteral(u"\u0639\u0644\u0649"),
    QStringLiteral(u"\u0647\u0630\u0627"), QStringLiteral(u"\u0647\u0630\u0647"),
    QStringLiteral(u"\u0627\u0644\u0643\u062A\u0627\u0628"), QStringLiteral(u"\u0645\u062F\u0631\u0633\u0629"),
    QStringLiteral(u"\u0627\u0644\u0637\u0627\u0644\u0628"), QStringLiteral(u"\u0631\u0633\u0627\u0644\u0629"),
    QStringLiteral(u"\u063A\u062F\u0627"), QStringLiteral(u"\u0635\u0628\u0627\u062D"),
    QStringLiteral(u"\u0627\u0644\u062E\u064A\u0631"), QStringLiteral(u"\u0645\u0633\u0627\u0621"),
    QStringLiteral(u"\u0623\u0646\u0627"), QStringLiteral(u"\u0623\u0646\u062A"), QStringLiteral(u"\u0646\u062D\u0646"),
    QStringLiteral(u"\u062B\u0644\u0627\u062B\u0629"), QStringLiteral(u"\u0645\u0633\u0624\u0648\u0644"),
    QStringLiteral(u"\u0633\u0645\u0627\u0621"), QStringLiteral(u"\u0630\u0647\u0628"),
    QStringLiteral(u"\u0638\u0647\u0631"), QStringLiteral(u"\u0636\u0648\u0621"), QStringLiteral(u"\u0634\u0645\u0633"),
    QStringLiteral(u"\u0642\u0631\u0623"), QStringLiteral(u"\u062C\u0627\u0621"),
    QStringLiteral(u"\u0643\u064E\u062A\u064E\u0628\u064E"), QStringLiteral(u"\u0633\u0626\u0644"),
    QStringLiteral(u"\u0631\u0626\u064A\u0633"), QStringLiteral(u"\u0627\u0644\u064A\u0648\u0645"),
    QStringLiteral(u"\u0627\u0644\u0628\u064A\u062A"), QStringLiteral(u"\u0627\u0644\u0639\u0645\u0644"),
    QStringLiteral(u"\u062C\u0645\u064A\u0644"), QStringLiteral(u"\u0643\u062B\u064A\u0631"),
    QStringLiteral(u"\u0625\u0646"), QStringLiteral(u"\u0634\u0627\u0621"), QStringLiteral(u"\u0627\u0644\u0644\u0647"),
    QStringLiteral(u"\u0645\u062D\u0645\u062F"), QStringLiteral(u"\u062E\u0627\u0644\u062F"),
    QStringLiteral(u"\u0627\u0644\u0645\u062F\u064A\u0646\u0629"), QStringLiteral(u"\u0641\u0627\u0637\u0645\u0629"),
};

// Pool for englishLine. Its apostrophes and capitalised names put those characters into the
// English and fix-english files.
const QStringList kEnglishWords = {
    u"the"_qs, u"you"_qs, u"and"_qs, u"to"_qs, u"of"_qs, u"a"_qs, u"I"_qs, u"is"_qs, u"that"_qs, u"it"_qs,
    u"for"_qs, u"with"_qs, u"have"_qs, u"this"_qs, u"will"_qs, u"your"_qs, u"on"_qs, u"are"_qs, u"be"_qs,
    u"at"_qs, u"not"_qs, u"what"_qs, u"we"_qs, u"can"_qs, u"from"_qs, u"please"_qs, u"thank"_qs, u"thanks"_qs,
    u"tomorrow"_qs, u"tonight"_qs, u"meeting"_qs, u"email"_qs, u"phone"_qs, u"number"_qs, u"computer"_qs,
    u"software"_qs, u"people"_qs, u"there"_qs, u"their"_qs, u"because"_qs, u"before"_qs, u"after"_qs,
    u"information"_qs, u"internet"_qs, u"website"_qs, u"today"_qs, u"good"_qs, u"morning"_qs, u"night"_qs,
    u"see"_qs, u"know"_qs, u"don't"_qs, u"I'm"_qs, u"going"_qs, u"office"_qs, u"really"_qs, u"problem"_qs,
    u"message"_qs, u"send"_qs, u"work"_qs, u"home"_qs, u"love"_qs, u"friend"_qs, u"family"_qs, u"money"_qs,
    u"question"_qs, u"answer"_qs, u"later"_qs, u"call"_qs, u"back"_qs, u"when"_qs, u"which"_qs, u"where"_qs,
    u"how"_qs, u"about"_qs, u"again"_qs, u"other"_qs, u"another"_qs, u"every"_qs, u"first"_qs, u"second"_qs,
    u"hello"_qs, u"sorry"_qs, u"okay"_qs, u"yes"_qs, u"no"_qs, u"maybe"_qs, u"already"_qs, u"always"_qs,
    u"never"_qs, u"just"_qs, u"still"_qs, u"think"_qs, u"want"_qs, u"need"_qs, u"help"_qs, u"make"_qs,
    u"take"_qs, u"look"_qs, u"letter"_qs, u"document"_qs, u"folder"_qs, u"system"_qs, u"network"_qs,
    u"password"_qs, u"user"_qs, u"name"_qs, u"page"_qs, u"photo"_qs, u"movie"_qs, u"father"_qs, u"mother"_qs,
    u"brother"_qs, u"sister"_qs, u"school"_qs, u"teacher"_qs, u"student"_qs, u"class"_qs, u"book"_qs,
    u"coffee"_qs, u"tea"_qs, u"lunch"_qs, u"dinner"_qs, u"week"_qs, u"month"_qs, u"year"_qs, u"September"_qs,
    u"October"_qs, u"Monday"_qs, u"London"_qs, u"John"_qs, u"connection"_qs, u"bigger"_qs, u"apple"_qs,
    u"moment"_qs, u"total"_qs, u"village"_qs, u"shall"_qs, u"if"_qs, u"am"_qs, u"in"_qs, u"than"_qs,
};

// One Mersenne Twister seeded once. files() draws every line from it in a fixed order, so the same
// standard library produces the same files on every run.
class Generator {
public:
    explicit Generator(unsigned seed) : m_random(seed) {}

    // Both bounds are inclusive. A fresh distribution is made on each call, and only the engine
    // carries state.
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }

    // Builds 4 to 14 tokens joined by single spaces. A token is a number from 1 to 2030 one time
    // in 40, the Latin name one time in 40, and otherwise a pool word. Each token is followed by
    // the comma one time in 10, and the line ends in the question mark one time in 4, otherwise in
    // a full stop.
    QString arabicLine()
    {
        QString line;
        for (int n = pick(4, 14); n > 0; --n) {
            if (!line.isEmpty())
                line += u' ';
            const int kind = pick(0, 39);
            if (kind == 0)
                line += QString::number(pick(1, 2030));
            else if (kind == 1)
                line += QStringLiteral("Ahmed");
            else
                line += kArabicWords[pick(0, int(kArabicWords.size()) - 1)];
            if (pick(0, 9) == 0)
                line += QChar(0x060C);  // Arabic comma
        }
        line += pick(0, 3) == 0 ? QStringLiteral(u"\u061F") : QStringLiteral(".");
        return line;
    }

    // Only the first character of the first word is upper-cased. A comma follows a word one time
    // in 12, and because "." appears twice in kEnds, a full stop ends 2 lines in 6.
    QString englishLine()
    {
        QString line;
        for (int n = pick(4, 14); n > 0; --n) {
            QString word = kEnglishWords[pick(0, int(kEnglishWords.size()) - 1)];
            if (line.isEmpty())
                word[0] = word[0].toUpper();
            else
                line += u' ';
            line += word;
            if (pick(0, 11) == 0)
                line += u',';
        }
        static const char* const kEnds[] = {".", "?", "!", "...", "!!", "."};
        line += QLatin1StringView(kEnds[pick(0, 5)]);
        return line;
    }

    // Returns LF one time in 4 and CR LF otherwise.
    const char* lineEnd() { return pick(0, 3) == 0 ? "\n" : "\r\n"; }

private:
    std::mt19937 m_random;
};

// Built once and shared by every case. Its destructor runs at program exit and removes the whole
// directory.
struct Files {
    std::filesystem::path dir;
    // "to-qalam" is added as a second key for the to-velotra path, so the two modes read one file.
    std::map<std::string, std::filesystem::path> byMode;  // input file of each mode
    // This is the target for the Arabic and the English stream separately. Each file passes it by
    // at most one line, and derived files such as to-arabic differ in size.
    qint64 bytes = 0;                                     // the size asked for
    bool ok = false;

    ~Files()
    {
        std::error_code ignored;
        if (!dir.empty())
            std::filesystem::remove_all(dir, ignored);
    }
};

// The static local is built on the first call, which comes from BM_File before its timed loop, so
// generating the files is not timed.
const Files& files()
{
    static Files f = [] {
        Files made;
        const char* size = std::getenv("VELOTRA_BENCH_MB");
        // atoi gives 0 for a non-numeric value, and max raises that or a negative to 1. For
        // example, "5" gives 5,000,000 bytes, since MB here means 10^6.
        made.bytes = qint64(size ? std::max(1, std::atoi(size)) : 100) * 1000 * 1000;
        // The process id in the name keeps simultaneous runs from sharing a directory.
        made.dir = std::filesystem::temp_directory_path() / ("velotra-bench-files-" + std::to_string(getpid()));
        std::filesystem::create_directories(made.dir);
        const std::vector<std::string> names = {"to-velotra", "to-arabic",   "fix-arabic",
                                                "to-sms",     "fix-english"};
        std::map<std::string, std::ofstream> out;
        for (const std::string& name : names) {
            made.byMode[name] = made.dir / (name + ".txt");
            // Binary mode writes the generated CR LF and LF ends byte for byte.
            out[name].open(made.byMode[name], std::ios::binary);
        }
        made.byMode["to-qalam"] = made.byMode["to-velotra"];
        Generator generator(20261213);
        qint64 arabicBytes = 0, englishBytes = 0;
        // The loop runs until both streams reach the target. Once one has, each further pass grows
        // only the other.
        while (arabicBytes < made.bytes || englishBytes < made.bytes) {
            // One line end is drawn per pass and used for both the Arabic and the English line of
            // that pass.
            const char* end = generator.lineEnd();
            if (arabicBytes < made.bytes) {
                const QString arabic = generator.arabicLine();
                const QByteArray a = arabic.toUtf8() + end;
                out["to-velotra"] << a.toStdString();
                // The to-arabic and fix-arabic inputs are derived from the same Arabic line, so
                // every Arabic-side file carries the same content in its own form. Only the
                // to-velotra bytes count toward the target.
                out["to-arabic"] << (ArabicToVelotra(arabic).toUtf8() + end).toStdString();
                out["fix-arabic"] << (CorrectToEnglish(arabic).toUtf8() + end).toStdString();
                arabicBytes += a.size();
            }
            if (englishBytes < made.bytes) {
                const QString english = generator.englishLine();
                const QByteArray e = english.toUtf8() + end;
                out["to-sms"] << e.toStdString();
                // The fix-english input is the English line passed through CorrectToArabic, and
                // only the plain English bytes count toward the target.
                out["fix-english"] << (CorrectToArabic(english).toUtf8() + end).toStdString();
                englishBytes += e.size();
            }
        }
        made.ok = true;
        // Streams are closed before the check, so a failed final flush also leaves ok false, and
        // BM_File then skips.
        for (auto& [name, stream] : out) {
            stream.close();
            made.ok = made.ok && !stream.fail();
        }
        return made;
    }();
    return f;
}

std::string velotraConvert()
{
    if (const char* path = std::getenv("VELOTRA_CONVERT"))
        return path;
    return VELOTRA_CONVERT_PATH;
}

// Tries each PATH entry left to right and falls back to /usr/bin:/bin when PATH is unset. An empty
// entry means the current directory: for PATH "/a::/b" it tries /a/name, ./name and /b/name, and
// it returns "" when none is executable.
std::string findProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    const std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // Using <= lets a trailing colon yield one last empty entry. For "/a:", after /a, start is 3,
    // end is 3, and "." is tried.
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = (end > start ? dirs.substr(start, end - start) : ".") + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

// ok starts false, so a spawn that fails returns a failed Outcome with zero figures.
struct Outcome {
    bool ok = false;
    double seconds = 0;
    double cpuSeconds = 0;  // user and system time of the child
    double peakMegabytes = 0;
};

// Runs argv with the file as standard input (a regular file: the program's
// big-piece path) and standard output to /dev/null.
Outcome run(const std::vector<std::string>& argv, const std::filesystem::path& input)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The clock starts before posix_spawn, so process creation counts in the wall time.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so args[0] must be a full path, such as the one
    // findProgram returns. An empty path fails to start, and the case is then skipped.
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Outcome outcome;
    if (spawned != 0)
        return outcome;
    int status = 0;
    rusage usage{};
    // wait4 is retried when a signal interrupts it. Its rusage covers this child alone: CPU time
    // and maximum resident set size.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    // The time is taken after the child is reaped, so it includes the child's exit.
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    outcome.peakMegabytes = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    const auto toSeconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    outcome.cpuSeconds = toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
    return outcome;
}

// Denominators for of_cat, one per input file. They are set by the warm-up and replaced by each
// cat case.
std::map<std::string, double> g_catMBps;  // the latest cat figure per file

// Collects one entry per run of a case across repetitions; peak keeps the largest peak seen.
struct Figures {
    std::vector<double> mbps;
    std::vector<double> cpuMbps;
    double peak = 0;
};
std::map<std::string, Figures> g_figures;  // per "program mode" for the summary

// `program` picks the command line; `mode` picks the input file and is also the argument passed to
// velotra-convert.
void BM_File(benchmark::State& state, const std::string& program, const std::string& mode)
{
    const Files& f = files();
    if (!f.ok) {
        state.SkipWithError("cannot write the input files");
        return;
    }
    std::vector<std::string> argv;
    if (program == "velotra-convert") {
        argv = {velotraConvert(), mode};
        if (argv[0].empty() || access(argv[0].c_str(), X_OK) != 0) {
            state.SkipWithError("velotra-convert not found: build its target or set VELOTRA_CONVERT");
            return;
        }
    } else if (program == "cat") {
        // cat is not checked here. If findProgram finds none, the spawn fails and the loop skips
        // the case.
        argv = {findProgram("cat")};
    } else {
        argv = {findProgram("uconv"), "-x", "Arabic-Latin"};
        if (argv[0].empty()) {
            state.SkipWithError("uconv is not installed (Debian icu-devtools): nothing to compare with");
            return;
        }
    }
    // at() throws for a mode that has no file in byMode.
    const std::filesystem::path& input = f.byMode.at(mode);
    const double megabytes = double(std::filesystem::file_size(input)) / 1e6;
    // The flag is kept per mode for the whole process, so each file is warmed once, not once per
    // repetition.
    static std::map<std::string, bool> warmed;
    if (!warmed[mode]) {  // the file in the page cache, and a cat figure for the first ratio
        warmed[mode] = true;
        const Outcome first = run({findProgram("cat")}, input);
        g_catMBps[mode] = megabytes / first.seconds;
    }
    // Sums over the iterations, which with Iterations(1) is a single run.
    double seconds = 0, cpuSeconds = 0, peak = 0;
    for (auto _ : state) {
        const Outcome o = run(argv, input);
        if (!o.ok) {
            state.SkipWithError((argv[0] + " failed (not started, or a non-zero exit status)").c_str());
            return;
        }
        seconds += o.seconds;
        cpuSeconds += o.cpuSeconds;
        peak = std::max(peak, o.peakMegabytes);
    }
    // This is megabytes of input per wall second: 100 MB in 0.5 s gives 200.
    const double mbps = megabytes * double(state.iterations()) / seconds;
    // cat's own result becomes the denominator for the cases on this file that run after it.
    if (program == "cat")
        g_catMBps[mode] = mbps;
    state.counters["MB_per_s"] = mbps;
    // on a loaded machine the wall time counts the waits for a core too
    const double cpuMbps = megabytes * double(state.iterations()) / std::max(cpuSeconds, 1e-3);
    state.counters["MB_per_cpu_s"] = cpuMbps;
    state.counters["peak_MB"] = peak;
    // Compares against the latest cat figure for the same file: 200 MB/s against cat's 1000 gives
    // 0.2, and a cat case gives exactly 1.
    state.counters["of_cat"] = mbps / g_catMBps[mode];
    // The key is "program mode", for example "velotra-convert to-sms". The std::map prints the
    // summary sorted by that key.
    Figures& figures = g_figures[program + " " + mode];
    figures.mbps.push_back(mbps);
    figures.cpuMbps.push_back(cpuMbps);
    figures.peak = std::max(figures.peak, peak);
}

// Takes a copy to sort and averages the two middle values when the count is even. Every g_figures
// entry gets a value right after it is created, so the vector is never empty here.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

// Registers the cases before Initialize so that --benchmark_filter and the other flags apply to
// them.
int main(int argc, char** argv)
{
    for (const ConversionModeInfo& info : ConversionModes()) {
        const std::string mode = info.name;
        // These three modes get no input file here and are left out.
        if (mode == "calc" || mode == "words" || mode == "roman")
            continue;
        // Each mode is paired with cat on the same file, which supplies the of_cat denominator.
        for (const char* program : {"velotra-convert", "cat"}) {
            benchmark::RegisterBenchmark(("BM_File/" + mode + "/" + program).c_str(),
                                         [program, mode](benchmark::State& s) { BM_File(s, program, mode); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1);
        }
    }
    // uconv only runs on the Arabic file that to-velotra reads.
    benchmark::RegisterBenchmark("BM_File/to-velotra/uconv-Arabic-Latin",
                                 [](benchmark::State& s) { BM_File(s, "uconv", "to-velotra"); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(1);

    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    // The 38-character prefix is the whole flag name, so a flag given with or without a value
    // leaves the user's choice in place.
    if (std::none_of(args.begin(), args.end(), [](const char* a) {
            return std::strncmp(a, "--benchmark_enable_random_interleaving", 38) == 0;
        }))
        args.push_back(interleave.data());
    // Initialize removes the flags it reads and lowers count to the arguments left over.
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    // Any leftover argument is reported and ends the program with status 1.
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Prints only when at least one case ran. Each line gives medians over that case's runs, and
    // peak is the maximum over them.
    if (!g_figures.empty()) {
        std::printf("\nmedians, MB of input per second of wall time and of CPU time, and peak memory, %lld MB "
                    "files:\n",
                    static_cast<long long>(files().bytes / 1000000));
        for (const auto& [name, figures] : g_figures)
            std::printf("  %-30s %8.1f MB/s  %8.1f MB/cpu-s  peak %6.1f MB  (%zu runs)\n", name.c_str(),
                        median(figures.mbps), median(figures.cpuMbps), figures.peak, figures.mbps.size());
    }
    return 0;
}
