// EvaluateExpression on any text: no crash, no sanitizer report, and no short
// expression slow enough to be felt. Run with -max_len=200 -timeout=1; a call on
// at most kShortInput characters that takes over kSlowCall is reported here as
// a finding (abort), since libFuzzer's own -timeout counts whole seconds. The
// bound is checked under the sanitizers, which slow the calculator down, so it
// is stricter than the normal build needs.
#include "core/tools/Calculator.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr qsizetype kShortInput = 200;
constexpr std::chrono::milliseconds kSlowCall{100};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The first call builds the calculator's tables; keep it out of the timing.
    EvaluateExpression(QStringLiteral("sin(30)+1"));
    return 0;
}

namespace {
std::chrono::steady_clock::duration TimeOneCall(const QString& text)
{
    const auto start = std::chrono::steady_clock::now();
    (void)EvaluateExpression(text);
    return std::chrono::steady_clock::now() - start;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    auto elapsed = TimeOneCall(text);
    if (text.size() > kShortInput || elapsed <= kSlowCall)
        return 0;
    // Slow once: time it twice more and keep the fastest, so that a pause of the
    // process (the machine is shared) is not reported; a slow input stays slow.
    for (int i = 0; i < 2; ++i)
        elapsed = std::min(elapsed, TimeOneCall(text));
    if (elapsed > kSlowCall) {
        std::fprintf(stderr, "fuzz_evaluate: %lld ms for %lld characters: %s\n",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()),
                     static_cast<long long>(text.size()), text.toUtf8().constData());
        std::abort();
    }
    return 0;
}
