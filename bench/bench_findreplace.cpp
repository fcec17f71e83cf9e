// Replace All and Go to line on the main editor, each beside the way that
// sends the editor one request per step, timed in the same iteration:
// - Replace All of the one-letter word "i" (5,000 of them in a 32,000-character
//   text) by "I", against a select-and-replace round trip per match;
// - Go to line 3,000 of a 3,000-line text, against 2,999 Down key presses.
// Run under a display (xvfb-run) or with QT_QPA_PLATFORM=offscreen.
#include "features/dialogs/FindReplaceWindow.h"
#include "core/tools/FindText.h"
#include "ui/commands/CommandIds.h"
#include "ui/commands/CommandRegistry.h"
#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorController.h"
#include "ui/platform/Platform.h"
#include "ui/shell/Application.h"
#include "ui/shell/MainWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>

namespace {

using Clock = std::chrono::steady_clock;
double millisSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// The CPU time of this thread, in milliseconds: on a shared machine the wall
// time also holds the time other processes had the cores.
double threadCpuMillis()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
}

// Answers the number dialogs with a fixed text; a message (the 32,000-character
// warning of the change pipeline) is taken as read.
class AnsweringPrompter : public Prompter {
public:
    QString answer;
    QMessageBox::StandardButton message(const PromptRequest&) override { return QMessageBox::Ok; }
    QString openFileName(const FileDialogRequest&) override { return {}; }
    QString saveFileName(const FileDialogRequest&) override { return {}; }
    QFont chooseFont(const QFont& f, bool* ok) override { *ok = false; return f; }
    QColor chooseColor(const QColor& c, bool* ok) override { *ok = false; return c; }
    QString inputText(const QString&, const QString&, const QString&, bool* ok) override { *ok = false; return {}; }
    bool choosePrinter(QPrinter&) override { return false; }
    QString dialogInput(const DialogInputRequest&) override { return answer; }
    void beep() override {}
};

struct Program {
    QTemporaryDir home;
    AnsweringPrompter prompter;
    std::unique_ptr<Application> app;
    Program()
    {
        qputenv("VELOTRA_HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
        SetPrompter(&prompter);
        app = std::make_unique<Application>();
        app->controller().timer().stop();
        app->window().show();
        QApplication::processEvents();
    }
    ~Program()
    {
        app.reset();
        SetPrompter(nullptr);
    }
};

// 5,000 words "i" among others, 32,000 characters in lines of ten words.
QString textWithFiveThousandIs()
{
    QString text;
    for (int i = 0; i < 5000; ++i)
        text += (i % 10 == 9) ? QStringLiteral("i sat\r\n") : QStringLiteral("i saw ");
    while (text.size() < 32000)
        text += u'.';
    return text;
}

void BM_ReplaceAll(benchmark::State& state)
{
    Program program;
    EditorBox* editor = program.app->editor();
    const QString text = textWithFiveThousandIs();
    program.app->commands().run(cmd::findReplace);
    auto* window = program.app->window().findChild<FindReplaceWindow*>(QStringLiteral("Formfind"));
    window->findWhatBox()->SetText(QStringLiteral("i"));
    window->replaceWithBox()->SetText(QStringLiteral("I"));
    double peerTotal = 0, oursCpu = 0, peerCpu = 0;
    for (auto _ : state) {
        editor->SetText(text);
        QApplication::processEvents();
        auto start = Clock::now();
        double cpu = threadCpuMillis();
        window->replaceAll();
        const double ours = millisSince(start);
        oursCpu += threadCpuMillis() - cpu;
        if (editor->Text().count(QStringLiteral("I ")) != 5000)
            state.SkipWithError("Replace All missed a match");

        // The peer: one select-and-replace round trip through the editor per match.
        editor->SetText(text);
        QApplication::processEvents();
        start = Clock::now();
        cpu = threadCpuMillis();
        for (int hit = FindInText(editor->Text(), {QStringLiteral("i "), SearchDirection::Forward, true, 0}); hit >= 0;
             hit = FindInText(editor->Text(), {QStringLiteral("i "), SearchDirection::Forward, true, hit + 1})) {
            editor->SetSelStart(hit);
            editor->SetSelLength(1);
            editor->SetSelText(QStringLiteral("I"));
        }
        peerTotal += millisSince(start);
        peerCpu += threadCpuMillis() - cpu;
        state.SetIterationTime(ours / 1000);
    }
    state.counters["peer_ms"] = benchmark::Counter(peerTotal, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] = benchmark::Counter(oursCpu, benchmark::Counter::kAvgIterations);
    state.counters["peer_cpu_ms"] = benchmark::Counter(peerCpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReplaceAll)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_GoToLine(benchmark::State& state)
{
    Program program;
    EditorBox* editor = program.app->editor();
    QString text;
    for (int i = 1; i <= 3000; ++i)
        text += QStringLiteral("line %1\r\n").arg(i);
    text.chop(2);
    program.prompter.answer = QStringLiteral("3000");
    double peerTotal = 0, oursCpu = 0, peerCpu = 0;
    for (auto _ : state) {
        // a fresh text each time: the editor has laid out only what it shows
        editor->SetText(QString());
        editor->SetText(text);
        QApplication::processEvents();
        auto start = Clock::now();
        double cpu = threadCpuMillis();
        program.app->commands().run(cmd::goToLine);
        const double ours = millisSince(start);
        oursCpu += threadCpuMillis() - cpu;
        const int landed = editor->SelStart();

        editor->SetText(QString());
        editor->SetText(text);
        QApplication::processEvents();
        start = Clock::now();
        cpu = threadCpuMillis();
        editor->SetSelStart(0);
        for (int i = 1; i < 3000; ++i) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(editor, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(editor, &release);
        }
        peerTotal += millisSince(start);
        peerCpu += threadCpuMillis() - cpu;
        if (landed != editor->SelStart() || landed != int(text.lastIndexOf(QStringLiteral("line 3000"))))
            state.SkipWithError("Go to line landed elsewhere than the Down presses");
        state.SetIterationTime(ours / 1000);
    }
    state.counters["peer_ms"] = benchmark::Counter(peerTotal, benchmark::Counter::kAvgIterations);
    state.counters["cpu_ms"] = benchmark::Counter(oursCpu, benchmark::Counter::kAvgIterations);
    state.counters["peer_cpu_ms"] = benchmark::Counter(peerCpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GoToLine)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
