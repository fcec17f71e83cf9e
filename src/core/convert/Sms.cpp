#include "core/convert/Sms.h"

#include "core/convert/SmsTables.h"

#include <QChar>

#include <string_view>
#include <unordered_map>
#include <vector>

// ---------------------------------------------------------------------------
// The shorthand is 209 ordered replacements and fifteen clean-up ones, each of
// every occurrence over the whole text, found from left to right without
// overlap. One such replacement is a small machine that reads the text a
// character at a time: it holds back the longest start of its find string
// that the text ends with (the classic prefix-function search), lets go of
// what can no longer begin a match, and writes the replacement when a match
// completes. Its output is the text with that one rule applied, so the 224
// machines in a row, each reading what the one before wrote, give exactly the
// ordered replacements, in one pass and in pieces of any size.
//
// Stepping 224 machines per character would be slow, so the row of machines
// is run as one: its state is the tuple of what each machine holds back, and
// each (state, character) step is worked out once, by running the row, and
// kept in a table. The table is dropped and rebuilt if a text drives it past
// a bound, so memory stays
// flat whatever the input (each state costs its 224 bytes, its key and a row
// of steps: about 1.2 kB).
namespace {

// The simple lower-case mapping: one code point to one. QChar gives it for
// every character but U+0130, which it leaves alone because the full mapping
// is two characters ("i" and a combining dot above).
inline char32_t lowerCase(char32_t c)
{
    return c == 0x0130 ? U'i' : QChar::toLower(c);
}

constexpr int kRuleCount = int(std::size(kShorthandRules));
constexpr int kStageCount = kRuleCount + kShorthandCleanUpRounds * int(std::size(kShorthandCleanUp));
constexpr int kMaxFindLength = 32;

constexpr int length(const char16_t* s)
{
    int n = 0;
    while (s[n])
        ++n;
    return n;
}

struct Stage {
    const char16_t* find = nullptr;
    const char16_t* replace = nullptr;
    int findLength = 0;
    int replaceLength = 0;
    // border[j]: the longest proper prefix of find[0, j) that is also its suffix.
    std::uint8_t border[kMaxFindLength + 1]{};
};

// The rules, the clean-up rounds after them, and the refusal of a table that
// the machines could not run: an empty find string (a replacement between
// every two characters), a long one, or one that reads a character outside
// ASCII (every such character is treated alike below).
constexpr auto kStages = [] {
    std::array<Stage, kStageCount> stages{};
    const auto make = [](const ShorthandRule& rule) {
        Stage s;
        s.find = rule.find;
        s.replace = rule.replace;
        s.findLength = length(rule.find);
        s.replaceLength = length(rule.replace);
        if (s.findLength == 0)
            throw "a rule with an empty find string";
        if (s.findLength > kMaxFindLength)
            throw "a find string longer than the machines hold";
        for (int i = 0; i < s.findLength; ++i) {
            if (rule.find[i] >= 128)
                throw "a rule reads a character outside ASCII";
        }
        for (int j = 2; j <= s.findLength; ++j) {
            int k = s.border[j - 1];
            while (k > 0 && rule.find[k] != rule.find[j - 1])
                k = s.border[k];
            s.border[j] = std::uint8_t(rule.find[k] == rule.find[j - 1] ? k + 1 : 0);
        }
        return s;
    };
    int n = 0;
    for (const ShorthandRule& rule : kShorthandRules)
        stages[n++] = make(rule);
    for (int round = 0; round < kShorthandCleanUpRounds; ++round) {
        for (const ShorthandRule& rule : kShorthandCleanUp)
            stages[n++] = make(rule);
    }
    return stages;
}();

// Characters that some rule reads get a class each; every other character
// (class 0) is read by none, so it makes every machine let go of what it
// holds and passes through untouched.
struct Classes {
    std::uint8_t of[128]{};
    char16_t character[128]{};
    int count = 1;
};

constexpr Classes kClasses = [] {
    Classes c;
    for (const Stage& s : kStages) {
        for (int i = 0; i < s.findLength; ++i) {
            const char16_t ch = s.find[i];
            if (c.of[ch] == 0) {
                c.of[ch] = std::uint8_t(c.count);
                c.character[c.count++] = ch;
            }
        }
    }
    return c;
}();
constexpr int kClassCount = kClasses.count;

// Lower case, a character at a time.
constexpr auto kAsciiLower = [] {
    std::array<char16_t, 128> lower{};
    for (int c = 0; c < 128; ++c)
        lower[c] = char16_t(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return lower;
}();

using StageStates = std::array<std::uint8_t, kStageCount>;

// Runs the row of machines one character (or the end of the text) at a time.
class Row {
public:
    explicit Row(const StageStates& states) : m_states(states) {}

    void read(char16_t c, std::u16string& out) { feed(0, c, out); }

    // The end of the text: each machine lets go of what it holds, in order,
    // so that the later machines read it.
    void end(std::u16string& out)
    {
        for (int i = 0; i < kStageCount; ++i) {
            const int held = m_states[i];
            m_states[i] = 0;
            for (int k = 0; k < held; ++k)
                feed(i + 1, kStages[i].find[k], out);
        }
    }

    const StageStates& states() const { return m_states; }

private:
    void feed(int i, char16_t c, std::u16string& out)
    {
        if (i == kStageCount) {
            out += c;
            return;
        }
        const Stage& s = kStages[i];
        int j = m_states[i];
        for (;;) {
            if (s.find[j] == c) {
                if (++j == s.findLength) {
                    m_states[i] = 0;
                    for (int k = 0; k < s.replaceLength; ++k)
                        feed(i + 1, s.replace[k], out);
                } else {
                    m_states[i] = std::uint8_t(j);
                }
                return;
            }
            if (j == 0) {
                m_states[i] = 0;
                feed(i + 1, c, out);
                return;
            }
            // find[0, j - border) can no longer begin a match.
            const int kept = s.border[j];
            for (int k = 0; k < j - kept; ++k)
                feed(i + 1, s.find[k], out);
            j = kept;
            m_states[i] = std::uint8_t(j);
        }
    }

    StageStates m_states;
};

} // namespace

// The row of machines as one, with its steps worked out as they are first met.
class ShorthandMachine {
public:
    static constexpr std::uint32_t kStart = 0;
    explicit ShorthandMachine(std::size_t maxStates) : m_maxStates(qMax<std::size_t>(maxStates, 2)) { reset(); }

    struct Step {
        std::uint32_t next;
        std::uint32_t output;  // offset into m_outputs: a length, then the characters
    };

    // Class 0 stands for every character that no rule reads and for the end
    // of the text alike: its output is what the machines held back, the
    // character itself not included, and it always leads back to kStart.
    const Step& step(std::uint32_t state, int cls)
    {
        const Step& known = m_steps[std::size_t(state) * kClassCount + cls];
        if (known.next != kUnknown)
            return known;
        return learn(state, cls);
    }

    const char16_t* output(const Step& s) const { return m_outputs.data() + s.output; }

private:
    static constexpr std::uint32_t kUnknown = 0xFFFFFFFF;

    void reset()
    {
        m_ids.clear();
        m_states.clear();
        m_steps.clear();
        m_outputs.clear();
        intern(StageStates{});
    }

    std::uint32_t intern(const StageStates& states)
    {
        const std::string key(reinterpret_cast<const char*>(states.data()), states.size());
        const auto [it, added] = m_ids.try_emplace(key, std::uint32_t(m_states.size()));
        if (added) {
            m_states.push_back(states);
            m_steps.resize(m_states.size() * kClassCount, Step{kUnknown, 0});
        }
        return it->second;
    }

    const Step& learn(std::uint32_t state, int cls)
    {
        Row row(m_states[state]);
        m_scratch.clear();
        if (cls == 0)
            row.end(m_scratch);
        else
            row.read(kClasses.character[cls], m_scratch);
        const std::string key(reinterpret_cast<const char*>(row.states().data()), kStageCount);
        if (m_states.size() >= m_maxStates && m_ids.find(key) == m_ids.end()) {
            // A new state past the bound: start the table again. This step
            // is not kept, since the state it leaves is gone.
            reset();
            m_transient = {intern(row.states()), appendOutput()};
            return m_transient;
        }
        const std::uint32_t next = intern(row.states());
        Step& s = m_steps[std::size_t(state) * kClassCount + cls];
        s = {next, appendOutput()};
        return s;
    }

    std::uint32_t appendOutput()
    {
        const std::uint32_t offset = std::uint32_t(m_outputs.size());
        m_outputs.push_back(char16_t(m_scratch.size()));
        m_outputs.insert(m_outputs.end(), m_scratch.begin(), m_scratch.end());
        return offset;
    }

    std::size_t m_maxStates;
    std::unordered_map<std::string, std::uint32_t> m_ids;
    std::vector<StageStates> m_states;
    std::vector<Step> m_steps;
    std::vector<char16_t> m_outputs;
    std::u16string m_scratch;
    Step m_transient{};
};

ShorthandStream::ShorthandStream(std::size_t maxStates)
    : m_machine(std::make_unique<ShorthandMachine>(maxStates)), m_state(ShorthandMachine::kStart)
{
}

ShorthandStream::~ShorthandStream() = default;

void ShorthandStream::convert(const char16_t* units, qsizetype count, std::u16string& out)
{
    ShorthandMachine& machine = *m_machine;
    std::uint32_t state = m_state;
    qsizetype i = 0;
    char16_t pair[2];
    if (m_highSurrogate && count > 0) {
        // finish the pair that the last piece cut off
        pair[0] = m_highSurrogate;
        m_highSurrogate = 0;
        const ShorthandMachine::Step& s = machine.step(state, 0);
        const char16_t* o = machine.output(s);
        out.append(o + 1, o[0]);
        state = s.next;
        if (QChar::isLowSurrogate(units[0])) {
            const char32_t lower = lowerCase(QChar::surrogateToUcs4(pair[0], units[0]));
            out += QChar::highSurrogate(lower);
            out += QChar::lowSurrogate(lower);
            i = 1;
        } else {
            out += pair[0];
        }
    }
    for (; i < count; ++i) {
        char16_t c = units[i];
        int cls;
        if (c < 128) {
            c = kAsciiLower[c];
            cls = kClasses.of[c];
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 == count) {
                m_highSurrogate = c;
                break;
            }
            if (QChar::isLowSurrogate(units[i + 1])) {
                // no rule reads a character outside the first plane
                const char32_t lower = lowerCase(QChar::surrogateToUcs4(c, units[i + 1]));
                const ShorthandMachine::Step& s = machine.step(state, 0);
                const char16_t* o = machine.output(s);
                out.append(o + 1, o[0]);
                state = s.next;
                out += QChar::highSurrogate(lower);
                out += QChar::lowSurrogate(lower);
                ++i;
                continue;
            }
            cls = 0;
        } else {
            c = char16_t(lowerCase(c));
            cls = c < 128 ? kClasses.of[c] : 0;
        }
        const ShorthandMachine::Step& s = machine.step(state, cls);
        const char16_t* o = machine.output(s);
        out.append(o + 1, o[0]);
        if (cls == 0)
            out += c;
        state = s.next;
    }
    m_state = state;
}

void ShorthandStream::finish(std::u16string& out)
{
    const ShorthandMachine::Step& s = m_machine->step(m_state, 0);
    const char16_t* o = m_machine->output(s);
    out.append(o + 1, o[0]);
    m_state = ShorthandMachine::kStart;
    if (m_highSurrogate) {
        out += m_highSurrogate;
        m_highSurrogate = 0;
    }
}

namespace {

// A character that no rule reads can be neither part of a match nor removed,
// so no rule ever acts across it. Lower-casing must leave it alone too.
bool isBarrier(char16_t c)
{
    if (c < 128)
        return kClasses.of[c] == 0 && !(c >= u'A' && c <= u'Z');
    return c >= 0x0600 && c <= 0x06FF;
}

} // namespace

bool EnglishToSmsCanSplitAt(QStringView text, qsizetype pos)
{
    if (pos <= 0 || pos >= text.size())
        return true;
    return isBarrier(text[pos - 1].unicode()) || isBarrier(text[pos].unicode());
}

QString EnglishToSms(const QString& text)
{
    // One machine per thread, so that its table is learnt once.
    thread_local ShorthandStream stream;
    thread_local std::u16string out;
    out.clear();
    stream.convert(reinterpret_cast<const char16_t*>(text.constData()), text.size(), out);
    stream.finish(out);
    QString result(reinterpret_cast<const QChar*>(out.data()), qsizetype(out.size()));
    if (out.capacity() > (1 << 20))
        std::u16string().swap(out);
    return result;
}
