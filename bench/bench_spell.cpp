// The spelling checker on the word list the build makes (about 75,000 words):
// loading it, checking a 32,000-character English text, and the widest
// suggestion pass (every word of the list). Beside them, whole process against
// whole process on the same input: velotra-convert spell against hunspell -l,
// velotra-convert suggest against hunspell -a (Debian hunspell, hunspell-en-us).
// Random interleaving is on unless the command line says otherwise, so with
// --benchmark_repetitions=N the program and its peer alternate.
#include "core/spell/SpellCheck.h"
#include "core/spell/WordDictionary.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Declared so that posix_spawnp below hands each child this process's own environment, including
// the PATH it searches to find hunspell.
extern char** environ;

namespace {

// The paragraph carries the misspellings "recieve" and "teh", so the spelling check has wrong
// words to report.
const char* const kParagraph =
    "The committee met on Tuesday morning to discuss the budget for the coming year. Several members "
    "argued that the recieve and spend figures were not clear enough, and the treasurer promised a "
    "detailed report. After a long debate, they agreed to postpone the decision until the next meeting, "
    "when more information would be available. Meanwhile, the volunteers continued their work in the "
    "garden, planting trees, painting the fence and repairing the old wooden bench near the gate. "
    "Children from the neighbourhood school visited in the afternoon; they asked questions about the "
    "plants, the insects and the birds that live there, and teh teachers thanked everyone for their time. ";

// Misspellings whose letters have words, so pass 3 is the widest search, not the only one.
const char* const kMisspelt[] = {"recieve", "teh", "adress", "beleive", "comittee", "definately", "enviroment",
                                 "goverment", "happend", "independant", "knowlege", "libary", "neccessary",
                                 "occured", "persue", "quater", "reccomend", "seperate", "tommorow", "untill",
                                 "wierd", "yeild", "acheive", "calender", "dissapoint", "embarass", "familar",
                                 "grammer", "harrass", "immediatly"};

QString englishText()
{
    QString text;
    while (text.size() < 32000)
        text += QString::fromLatin1(kParagraph);
    // The loop overshoots 32,000 characters, and left() cuts the text back to exactly that length,
    // so the last repetition may end in the middle of a word.
    return text.left(32000);
}

const WordDictionary& dictionary()
{
    // The static is built once, on the first call, so the check and suggestion benchmarks share
    // one load and its cost stays out of their timings. A failed load is only reported on stderr,
    // and those benchmarks then run on whatever the dictionary holds.
    static const WordDictionary d = [] {
        WordDictionary loaded;
        if (!loaded.Load(QStringLiteral(VELOTRA_DICTIONARY_FILE)))
            std::fprintf(stderr, "cannot read %s\n", VELOTRA_DICTIONARY_FILE);
        return loaded;
    }();
    return d;
}

void BM_LoadDictionary(benchmark::State& state)
{
    for (auto _ : state) {
        WordDictionary d;
        d.Load(QStringLiteral(VELOTRA_DICTIONARY_FILE));
        benchmark::DoNotOptimize(d.wordCount());
    }
    // The word count comes from a separate load after the loop, so reading the counter is never
    // part of the measured time.
    WordDictionary d;
    d.Load(QStringLiteral(VELOTRA_DICTIONARY_FILE));
    state.counters["words"] = d.wordCount();
}

void BM_Check32000Characters(benchmark::State& state)
{
    const QString text = englishText();
    const WordDictionary& d = dictionary();
    QStringList wrong;
    for (auto _ : state) {
        wrong = CheckSpelling(text, d);
        benchmark::DoNotOptimize(wrong);
    }
    // The counter reports the list from the last iteration only; every iteration checks the same
    // text.
    state.counters["incorrect"] = double(wrong.size());
}

void BM_SuggestionPass3(benchmark::State& state)
{
    const WordDictionary& d = dictionary();
    std::size_t i = 0;
    for (auto _ : state) {
        // Each iteration searches for one misspelling and cycles through the 30 of them by the
        // modulo below, so the reported time is per word, averaged over the list.
        const QStringList found = SuggestionPass(d, QString::fromLatin1(kMisspelt[i]), 3);
        benchmark::DoNotOptimize(found);
        i = (i + 1) % std::size(kMisspelt);
    }
    state.SetLabel("per word");
}

std::string tempFile(const std::string& name, const std::string& content)
{
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    // An existing file of the same name is overwritten; the temporary stream is flushed and closed
    // at the end of the statement, before the path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// Runs argv with stdin from input and stdout to /dev/null; false when it did not exit 0.
bool runProcess(const std::vector<std::string>& argv, const std::string& input)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The file actions run in the child before exec: stdin is the input file, and the output goes
    // to /dev/null, so writing results costs the child little and this process reads nothing.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    // waitpid blocks until the child ends. A child killed by a signal fails WIFEXITED and counts
    // as a failure.
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

enum Peer { VelotraSpell, HunspellList, VelotraSuggest, HunspellSuggest };

void BM_Process(benchmark::State& state, Peer peer)
{
    // These statics are written once and shared by all four registrations: a newline-ended copy of
    // the text, and a file of the 30 misspellings, one per line.
    static const std::string text = tempFile("velotra-bench-spell.txt", englishText().toStdString() + "\n");
    static const std::string words = [] {
        std::string lines;
        for (const char* w : kMisspelt)
            lines += std::string(w) + "\n";
        return tempFile("velotra-bench-suggest.txt", lines);
    }();
    std::vector<std::string> argv;
    switch (peer) {
    case VelotraSpell: argv = {VELOTRA_CONVERT_PATH, "spell"}; break;
    case HunspellList: argv = {"hunspell", "-d", "en_US", "-l"}; break;
    case VelotraSuggest: argv = {VELOTRA_CONVERT_PATH, "suggest"}; break;
    case HunspellSuggest: argv = {"hunspell", "-d", "en_US", "-a"}; break;
    }
    // The spell and -l runs read the 32,000-character text; the suggest and -a runs read the word
    // list.
    const std::string& input = peer == VelotraSpell || peer == HunspellList ? text : words;
    for (auto _ : state) {
        if (!runProcess(argv, input)) {
            // The first failure, such as hunspell not being installed, marks the run skipped under
            // the program's name and stops it.
            state.SkipWithError((argv[0] + " failed").c_str());
            break;
        }
    }
}

} // namespace

BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Check32000Characters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuggestionPass3)->Unit(benchmark::kMillisecond);
// Real time is used because this process's CPU time hardly includes the child's work; wall time
// covers the whole child process from start-up to exit.
BENCHMARK_CAPTURE(BM_Process, velotra_convert_spell, VelotraSpell)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Process, hunspell_l, HunspellList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Process, velotra_convert_suggest_30_words, VelotraSuggest)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Process, hunspell_a_30_words, HunspellSuggest)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // The arguments are copied into a vector so that one more flag can be appended without writing
    // past the original argv.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    if (std::none_of(args.begin(), args.end(), [](const char* a) {
            // 38 is the length of the flag name, so any form the user gives, such as =false, is
            // left as it stands.
            return std::strncmp(a, "--benchmark_enable_random_interleaving", 38) == 0;
        }))
        args.push_back(interleave.data());
    int count = int(args.size());
    // Initialize takes the count by pointer and may remove the flags it consumed.
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
