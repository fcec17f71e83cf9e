// One keystroke in a 31,000-character document runs the whole change
// pipeline of the main window: menu state twice, the saved-file comparison,
// the tooltip statistics, the autosave write and the undo record.
// Run under a display (xvfb-run) or with QT_QPA_PLATFORM=offscreen.
#include "core/document/AutosaveFile.h"
#include "ui/editor/EditorBox.h"
#include "ui/editor/EditorController.h"
#include "ui/shell/Application.h"
#include "ui/shell/MainWindow.h"
#include "core/text/TextFiles.h"
#include "core/tools/TextInformation.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

QString sampleText(int length)
{
    const QString line = QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789 \u0645\u0631\u062D\u0628\u0627\r\n");
    QString text;
    while (text.size() < length)
        text += line;
    text.truncate(length);
    if (text.endsWith(u'\r'))
        text[text.size() - 1] = u'x';
    return text;
}

// Shown as a user has it: a hidden editor lays its text out at a default
// width of about 100 pixels, which made each key's layout four times dearer.
void showWindow(Application& program)
{
    program.window().show();
    QCoreApplication::processEvents();
    program.controller().timer().stop();
}

void typeKey(QWidget* widget, QChar c)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
}

// Types 1,000 characters at the end of a 30,900-character untitled text and
// reports the median and the slowest keystroke.
void BM_Keystroke(benchmark::State& state)
{
    const bool titled = state.range(0) != 0;
    const bool arabic = state.range(1) != 0;  // Arabic letters typed instead of Latin ones
    QTemporaryDir home;
    qputenv("VELOTRA_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        Application program;
        showWindow(program);
        EditorBox* editor = program.editor();
        if (titled) {
            const QString path = home.path() + QStringLiteral("/doc.txt");
            WriteTextFile(path, sampleText(30900));
            program.document().setFile(path, TextFormat{});
        }
        editor->SetText(sampleText(30900));
        editor->moveCursor(QTextCursor::End);
        micros.clear();
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            const auto start = std::chrono::steady_clock::now();
            typeKey(editor, arabic ? QChar(u'\u0627' + i % 20) : QChar(u'a' + i % 26));
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        state.PauseTiming();
        if (editor->TextLength() != 31900)
            state.SkipWithError("the typed text did not arrive");
        state.ResumeTiming();
    }
    const auto slowest = std::max_element(micros.begin(), micros.end());
    state.counters["slowest_key"] = double(slowest - micros.begin());
    state.counters["over_16ms"] = double(std::count_if(micros.begin(), micros.end(), [](double us) { return us > 16000; }));
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_Keystroke)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->ArgNames({"titled", "arabic"})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The floor under the figure above: the same keys into a bare QPlainTextEdit
// of the editor's size and font holding the same text, with nothing listening. What
// BM_Keystroke costs above this is the program's own work per key.
void BM_KeystrokeBarePlainTextEdit(benchmark::State& state)
{
    QTemporaryDir home;
    qputenv("VELOTRA_HOME", home.path().toUtf8());
    QSize size;
    QFont font;
    {
        Application program;
        showWindow(program);
        size = program.editor()->size();
        font = program.editor()->font();
    }
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        QPlainTextEdit editor;
        editor.resize(size);
        editor.setFont(font);
        editor.setFrameShape(QFrame::NoFrame);
        editor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        editor.show();
        QCoreApplication::processEvents();
        const QString text = sampleText(30900).replace(QLatin1String("\r\n"), QLatin1String("\n"));
        editor.setPlainText(text);
        editor.moveCursor(QTextCursor::End);
        micros.clear();
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            const auto start = std::chrono::steady_clock::now();
            typeKey(&editor, QChar(u'a' + i % 26));
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        state.PauseTiming();
        if (editor.document()->characterCount() - 1 != text.size() + 1000)
            state.SkipWithError("the typed text did not arrive");
        state.ResumeTiming();
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_KeystrokeBarePlainTextEdit)->Iterations(3)->Unit(benchmark::kMillisecond);

// Typing short words (each a phrase of its own after a space) into a short
// text, with 0 or 5,000 favourites whose sentences begin like the words typed,
// so that most keystrokes complete a phrase in the Quick Favorites box.
void BM_KeystrokeQuickFavorites(benchmark::State& state)
{
    const int favourites = int(state.range(0));
    QTemporaryDir home;
    qputenv("VELOTRA_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    const QStringList words{"hello", "thanks", "meeting", "tomorrow", "please", "salam", "shukran", "inshallah"};
    QByteArray list;
    for (int i = 0; i < favourites; ++i)
        list += words.at(i % words.size()).toUtf8() + ' ' + QByteArray::number(i) + " sentence number " + QByteArray::number(i * 7) + "\r\n";
    QDir(home.path()).mkpath(QStringLiteral("data"));
    QFile file(home.path() + QStringLiteral("/data/vltrfav.dat"));
    if (!file.open(QIODevice::WriteOnly) || file.write(list) != list.size()) {
        state.SkipWithError("cannot write the favourites list");
        return;
    }
    file.close();
    QString typed;
    while (typed.size() < 1000)
        typed += words.at(typed.size() % words.size()) + u' ';
    typed.truncate(1000);
    std::vector<double> micros;
    int completedKeys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Application program;
        showWindow(program);
        EditorBox* editor = program.editor();
        editor->SetText(QStringLiteral("Dear friend,\r\n"));
        editor->moveCursor(QTextCursor::End);
        micros.clear();
        int completed = 0;
        state.ResumeTiming();
        for (const QChar c : typed) {
            const auto start = std::chrono::steady_clock::now();
            QKeyEvent press(QEvent::KeyPress, c == u' ' ? Qt::Key_Space : Qt::Key_A, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor, &press);
            QKeyEvent release(QEvent::KeyRelease, c == u' ' ? Qt::Key_Space : Qt::Key_A, Qt::NoModifier, QString(c));
            QApplication::sendEvent(editor, &release);
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            if (!program.window().insertWordLabel()->text().isEmpty())
                ++completed;
        }
        state.PauseTiming();
        completedKeys = completed;
        state.ResumeTiming();
    }
    // A space while a completion shows continues the phrase, so about half of
    // the words typed are completed.
    if (favourites > 0 && completedKeys < 200)
        state.SkipWithError("the phrases typed were not completed");
    state.counters["completed_keys"] = completedKeys;
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_KeystrokeQuickFavorites)->Arg(0)->Arg(5000)->Arg(0)->Arg(5000)->ArgName("favourites")->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The pieces, one at a time, on a 31,000-character text.
void BM_AutosaveWrite(benchmark::State& state)
{
    QTemporaryDir home;
    const QString path = home.path() + QStringLiteral("/vltrsave.dat");
    const QString text = sampleText(31000);
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteAutosaveFile(path, text));
}
BENCHMARK(BM_AutosaveWrite)->Unit(benchmark::kMicrosecond);

// The document writer through QSaveFile, for comparison.
void BM_WriteTextFileQSaveFile(benchmark::State& state)
{
    QTemporaryDir home;
    const QString path = home.path() + QStringLiteral("/vltrsave.dat");
    const QString text = sampleText(31000);
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteTextFile(path, text));
}
BENCHMARK(BM_WriteTextFileQSaveFile)->Unit(benchmark::kMicrosecond);

void BM_TextInformationTooltip(benchmark::State& state)
{
    const QString text = sampleText(31000);
    for (auto _ : state)
        benchmark::DoNotOptimize(TextInformationTooltip(text));
}
BENCHMARK(BM_TextInformationTooltip)->Unit(benchmark::kMicrosecond);

void BM_CommandState(benchmark::State& state)
{
    QTemporaryDir home;
    qputenv("VELOTRA_HOME", home.path().toUtf8());
    Application program;
    program.controller().timer().stop();
    program.editor()->SetText(sampleText(31000));
    for (auto _ : state)
        program.controller().refreshCommandState();
}
BENCHMARK(BM_CommandState)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
