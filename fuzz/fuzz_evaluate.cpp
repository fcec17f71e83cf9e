// EvaluateExpression on any text: no crash, no sanitizer report, and no short
// expression slow enough to be felt. Run with -max_len=200 -timeout=1; a call on
// at most kShortInput characters that takes over kSlowCall is reported here as
// a finding (abort), since libFuzzer's own -timeout counts whole seconds.
#include "core/tools/Calculator.h"

#include <QString>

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto start = std::chrono::steady_clock::now();
    const QString result = EvaluateExpression(text);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (text.size() <= kShortInput && elapsed > kSlowCall) {
        std::fprintf(stderr, "fuzz_evaluate: %lld ms for %lld characters: %s\n",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()),
                     static_cast<long long>(text.size()), text.toUtf8().constData());
        std::abort();
    }
    return 0;
}
