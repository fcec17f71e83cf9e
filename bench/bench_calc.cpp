// velotra-convert calc against bc -l on the same 100,000 expressions, both run
// as child processes over a file in the same program, so the two figures come
// from the same machine load. Random interleaving is on unless the command line
// says otherwise, so with --benchmark_repetitions=N the two cases alternate.
//
// The expressions (10 to 40 characters) are generated from a fixed seed, with
// the calculator's own examples mixed in (one line in 50). The mix is kept to
// what both programs read the same way:
//  - numbers 1 to 999, or with one or two decimals; never 0, never a "," group
//    and never an exponent, so a literal divisor is never zero;
//  - + - * / and parentheses; no unary minus (bc binds it tighter than "^",
//    the calculator looser: -2^2 is 4 in bc and -4 here);
//  - "^" only with a whole exponent 2 or 3 (bc refuses a fractional one);
//  - a divisor is a number or a parenthesised sum or product of numbers, so it
//    is never zero;
//  - sqr(x) of a sum or product of numbers (bc refuses the root of a negative),
//    written sqrt(x) for bc; sin(x) and cos(x), in degrees, of the same
//    (sin(808^2*45.8^3) would measure how many digits a double keeps, not the
//    calculator), written s((x)*p/180) and c((x)*p/180) for bc with p = 4*a(1);
//  - always an operator before a function (2sin(30) joins the digits here).
#include "core/tools/Calculator.h"

#include <QStringList>
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kExpressions = 100000;
constexpr int kCheckEvery = 100;  // 1,000 expressions compared between the two programs

#ifndef VELOTRA_CONVERT_PATH
#define VELOTRA_CONVERT_PATH ""
#endif

// One expression in the calculator's syntax and in bc's.
struct Expression {
    std::string velotra;
    std::string bc;
};

Expression join(const Expression& a, const char* op, const Expression& b)
{
    return {a.velotra + op + b.velotra, a.bc + op + b.bc};
}

Expression group(const Expression& e)
{
    return {"(" + e.velotra + ")", "(" + e.bc + ")"};
}

class Generator {
public:
    explicit Generator(unsigned seed) : m_random(seed) {}

    Expression expression()
    {
        for (;;) {
            Expression e = sum(0);
            if (e.velotra.size() >= 10 && e.velotra.size() <= 40)
                return e;
        }
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }

    Expression number()
    {
        std::string s = std::to_string(pick(1, 999));
        switch (pick(0, 3)) {
        case 0:
            s = std::to_string(pick(0, 99)) + "." + std::to_string(pick(1, 9));
            break;
        case 1:
            s = std::to_string(pick(0, 99)) + "." + std::to_string(pick(1, 9)) + std::to_string(pick(1, 9));
            break;
        default:
            break;
        }
        return {s, s};
    }

    // A sum or product of numbers: positive, so a safe divisor and square root.
    Expression positive()
    {
        Expression e = number();
        for (int n = pick(0, 2); n > 0; --n)
            e = join(e, pick(0, 1) ? "+" : "*", number());
        return e;
    }

    Expression primary(int depth)
    {
        const int kind = depth >= 2 ? pick(0, 5) : pick(0, 9);
        Expression e;
        if (kind <= 5) {
            e = number();
        } else if (kind == 6) {
            e = group(sum(depth + 1));
        } else if (kind == 7) {
            const Expression x = positive();
            e = {"sqr(" + x.velotra + ")", "sqrt(" + x.bc + ")"};
        } else {
            const Expression x = positive();
            const bool sine = kind == 8;
            e = {(sine ? "sin(" : "cos(") + x.velotra + ")",
                 (sine ? "s((" : "c((") + x.bc + ")*p/180)"};
        }
        if (pick(0, 7) == 0) {
            const std::string power = pick(0, 1) ? "^2" : "^3";
            e = {e.velotra + power, e.bc + power};
        }
        return e;
    }

    Expression product(int depth)
    {
        Expression e = primary(depth);
        for (int n = pick(0, 2); n > 0; --n) {
            if (pick(0, 1))
                e = join(e, "*", primary(depth + 1));
            else
                e = join(e, "/", pick(0, 2) ? number() : group(positive()));
        }
        return e;
    }

    Expression sum(int depth)
    {
        Expression e = product(depth);
        for (int n = pick(0, 2); n > 0; --n)
            e = join(e, pick(0, 1) ? "+" : "-", product(depth + 1));
        return e;
    }

    std::mt19937 m_random;
};

// Rows of the calculator's tests that both programs accept, in both syntaxes.
const Expression kExamples[] = {
    {"2+3*4", "2+3*4"},
    {"7-2-1", "7-2-1"},
    {"8/4/2", "8/4/2"},
    {"2^3^2", "2^3^2"},
    {"(1+1)^2", "(1+1)^2"},
    {"10-4/2", "10-4/2"},
    {"1/4", "1/4"},
    {"1/3", "1/3"},
    {"1000000*1000000000", "1000000*1000000000"},
    {"((2+3)*(4-1))", "((2+3)*(4-1))"},
    {"sin(30)", "s((30)*p/180)"},
    {"cos(60)", "c((60)*p/180)"},
    {"sqr(16)", "sqrt(16)"},
    {"sqr(sqr(16))", "sqrt(sqrt(16))"},
    {"sqr(9+16)", "sqrt(9+16)"},
    {"2*sin(30)*cos(60)", "2*s((30)*p/180)*c((60)*p/180)"},
};

struct Files {
    std::filesystem::path dir;
    std::filesystem::path velotra;       // all expressions, calculator syntax
    std::filesystem::path bc;            // the same for bc
    std::filesystem::path velotraCheck;  // every kCheckEvery-th expression
    std::filesystem::path bcCheck;
    bool ok = false;

    ~Files()
    {
        std::error_code ignored;
        if (!dir.empty())
            std::filesystem::remove_all(dir, ignored);
    }
};

constexpr const char* kBcPrelude = "p=4*a(1)\n";

const Files& files()
{
    static Files f = [] {
        Files made;
        made.dir = std::filesystem::temp_directory_path() / ("velotra-bench-calc-" + std::to_string(getpid()));
        std::filesystem::create_directories(made.dir);
        made.velotra = made.dir / "velotra.txt";
        made.bc = made.dir / "bc.txt";
        made.velotraCheck = made.dir / "velotra-check.txt";
        made.bcCheck = made.dir / "bc-check.txt";
        std::ofstream velotra(made.velotra), bc(made.bc), velotraCheck(made.velotraCheck), bcCheck(made.bcCheck);
        bc << kBcPrelude;
        bcCheck << kBcPrelude;
        Generator generator(20261213);
        std::size_t example = 0;
        for (int i = 0; i < kExpressions; ++i) {
            const Expression e = i % 50 == 0 ? kExamples[example++ % std::size(kExamples)] : generator.expression();
            velotra << e.velotra << '\n';
            bc << e.bc << '\n';
            if (i % kCheckEvery == 7) {  // generated ones: the examples are the calculator tests' rows
                velotraCheck << e.velotra << '\n';
                bcCheck << e.bc << '\n';
            }
        }
        made.ok = velotra.good() && bc.good() && velotraCheck.good() && bcCheck.good();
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

// bc's full path from PATH, or "" when it is not installed.
std::string findBc()
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = (end > start ? dirs.substr(start, end - start) : ".") + "/bc";
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

// Runs program with input as standard input. Its standard output goes to
// `output` when given (read through a pipe), else to /dev/null; its standard
// error always to /dev/null. Returns the exit status, or -1 when it could not
// be started.
int run(const std::vector<std::string>& argv, const std::filesystem::path& input, std::string* output)
{
    int pipeFds[2] = {-1, -1};
    if (output && pipe(pipeFds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    if (output) {
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (output) {
        close(pipeFds[1]);
        if (spawned == 0) {
            char buffer[1 << 16];
            for (;;) {
                const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
                if (got > 0)
                    output->append(buffer, std::size_t(got));
                else if (got == 0 || errno != EINTR)
                    break;
            }
        }
        close(pipeFds[0]);
    }
    if (spawned != 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

std::optional<double> parse(const std::string& s)
{
    if (s.empty())
        return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);  // reads bc's ".5" and the calculator's "1E-05"
    if (end != s.c_str() + s.size())
        return std::nullopt;
    return v;
}

// Equal to 10 significant digits; results within 1e-9 of zero count as equal
// (sin(180) is 1.2E-16 in doubles and 0 in bc).
bool sameValue(double a, double b)
{
    const double scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= 5e-10 * scale || scale < 1e-9;
}

// Both programs over the sample; prints how many results differ. Never fails
// the benchmark: a difference is worth a look, not a lost measurement.
void checkSample(const std::string& velotra, const std::string& bc)
{
    const Files& f = files();
    std::string velotraOut, bcOut;
    const int velotraCode = run({velotra, "calc"}, f.velotraCheck, &velotraOut);
    const int bcCode = run({bc, "-l"}, f.bcCheck, &bcOut);
    std::ifstream in(f.velotraCheck);
    std::vector<std::string> expressions;
    for (std::string line; std::getline(in, line);)
        expressions.push_back(line);
    const std::vector<std::string> a = lines(velotraOut), b = lines(bcOut);
    if (velotraCode != 0 || bcCode != 0 || a.size() != expressions.size() || b.size() != expressions.size()) {
        std::fprintf(stderr,
                     "warning: sample check not possible: velotra-convert exit %d with %zu lines, bc exit %d "
                     "with %zu lines, for %zu expressions\n",
                     velotraCode, a.size(), bcCode, b.size(), expressions.size());
        return;
    }
    int differ = 0;
    for (std::size_t i = 0; i < expressions.size(); ++i) {
        const std::optional<double> x = parse(a[i]), y = parse(b[i]);
        if (x && y && sameValue(*x, *y))
            continue;
        if (++differ <= 5)
            std::fprintf(stderr, "warning: %s is %s here and %s in bc\n", expressions[i].c_str(),
                         a[i].empty() ? "(empty)" : a[i].c_str(), b[i].c_str());
    }
    std::fprintf(stderr, "sample check: %d of %zu results differ from bc's at 10 significant digits\n", differ,
                 expressions.size());
}

// The latest time of each program, for the ratio; each run's time, for the
// summary at the end.
double g_lastVelotraMs = 0;
double g_lastBcMs = 0;
std::vector<double> g_velotraMs, g_bcMs;

// Milliseconds one run took, or a negative number when it failed.
double timedRun(const std::vector<std::string>& argv, const std::filesystem::path& input)
{
    const auto start = std::chrono::steady_clock::now();
    const int code = run(argv, input, nullptr);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return code == 0 ? ms : -1;
}

bool prepare(benchmark::State& state, std::string& velotra, std::string& bc)
{
    velotra = velotraConvert();
    bc = findBc();
    if (velotra.empty() || access(velotra.c_str(), X_OK) != 0) {
        state.SkipWithError(("velotra-convert not found at '" + velotra +
                             "': build the velotra-convert target or set VELOTRA_CONVERT")
                                .c_str());
        return false;
    }
    if (bc.empty()) {
        state.SkipWithError("bc is not installed (apt-get install bc, or tools/install-deps.sh): nothing to compare with");
        return false;
    }
    if (!files().ok) {
        state.SkipWithError("cannot write the expression files");
        return false;
    }
    static bool warmedUp = false;
    if (!warmedUp) {
        warmedUp = true;
        checkSample(velotra, bc);
        // One untimed-for-the-figures run of each: the files and both programs
        // in the page cache before the first measurement, and a time of the other
        // program for the ratio of whichever case runs first.
        g_lastVelotraMs = timedRun({velotra, "calc"}, files().velotra);
        g_lastBcMs = timedRun({bc, "-l"}, files().bc);
    }
    return true;
}

void report(benchmark::State& state, double totalMs, bool isVelotra)
{
    const double ms = totalMs / double(state.iterations());
    (isVelotra ? g_lastVelotraMs : g_lastBcMs) = ms;
    (isVelotra ? g_velotraMs : g_bcMs).push_back(ms);
    state.counters["ms_per_100k"] = ms;
    // This run against the latest run of the other program.
    state.counters["velotra/bc"] = g_lastVelotraMs / g_lastBcMs;
    state.SetItemsProcessed(int64_t(state.iterations()) * kExpressions);
}

template <bool IsVelotra>
void BM_Calc(benchmark::State& state)
{
    std::string velotra, bc;
    if (!prepare(state, velotra, bc))
        return;
    const Files& f = files();
    const std::vector<std::string> argv = IsVelotra ? std::vector<std::string>{velotra, "calc"}
                                                    : std::vector<std::string>{bc, "-l"};
    const std::filesystem::path& input = IsVelotra ? f.velotra : f.bc;
    double totalMs = 0;
    for (auto _ : state) {
        const double ms = timedRun(argv, input);
        if (ms < 0) {
            state.SkipWithError((argv[0] + " failed (not started, or a non-zero exit status)").c_str());
            return;
        }
        totalMs += ms;
    }
    report(state, totalMs, IsVelotra);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

// Wall time: the work is in the child processes, which the parent's CPU time misses.
BENCHMARK_TEMPLATE(BM_Calc, true)->Name("BM_Calc/velotra-convert")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Calc, false)->Name("BM_Calc/bc")->Unit(benchmark::kMillisecond)->UseRealTime();

// The slowest short input the fuzzer found: 50 factorials of 0.5 in 199
// characters (140 ms before the gamma sum stopped printing 300-digit numbers;
// an input of at most 200 characters should take well under 100 ms).
static void BM_FiftyFactorialsOfHalves(benchmark::State& state)
{
    QStringList halves;
    for (int i = 0; i < 50; ++i)
        halves << QStringLiteral(".5!");
    const QString expression = halves.join(u'*');
    for (auto _ : state)
        benchmark::DoNotOptimize(EvaluateExpression(expression));
}
BENCHMARK(BM_FiftyFactorialsOfHalves)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // BC_LINE_LENGTH=0: one line per result, however long, for the sample check.
    setenv("BC_LINE_LENGTH", "0", 1);
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(args.begin(), args.end(), [](const char* a) {
            return std::strncmp(a, "--benchmark_enable_random_interleaving", 38) == 0;
        }))
        args.push_back(interleave.data());
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!g_velotraMs.empty() && !g_bcMs.empty()) {
        const double v = median(g_velotraMs), b = median(g_bcMs);
        std::printf("median over %zu/%zu runs, ms per %d expressions: velotra-convert %.1f, bc -l %.1f, "
                    "velotra/bc %.2f\n",
                    g_velotraMs.size(), g_bcMs.size(), kExpressions, v, b, v / b);
    }
    return 0;
}
