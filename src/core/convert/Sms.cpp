#include "core/convert/Sms.h"

#include "core/convert/SmsTables.h"

#include <QChar>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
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
// a bound, so memory stays flat whatever the input.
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

constexpr auto kFirstCharacters = [] {
    std::array<char16_t, kStageCount> first{};
    for (int i = 0; i < kStageCount; ++i)
        first[i] = kStages[i].find[0];
    return first;
}();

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
        // A machine that holds nothing lets a character that does not start
        // its find string pass (most of them, for most characters); the
        // rest of the step is learnt as before.
        while (i < kStageCount && m_states[i] == 0 && kFirstCharacters[i] != c)
            ++i;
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

namespace {

// Appends to a string through a pointer, with one check for room a step (a
// step writes a few characters at most).
class Writer {
public:
    static constexpr std::size_t kRoom = 8;  // what one step may write without asking

    explicit Writer(std::u16string& s, std::size_t expected) : m_s(s), m_used(s.size())
    {
        m_s.resize(m_used + expected + kRoom);
        reset(m_used);
    }
    ~Writer() { m_s.resize(std::size_t(m_dst - m_s.data())); }

    // Room for n characters at dst().
    void ensure(std::size_t n)
    {
        if (std::size_t(m_end - m_dst) < n)
            grow(n);
    }
    char16_t*& dst() { return m_dst; }
    // Where the next character goes, counted from the start of the string,
    // and what was written from such a place on.
    std::size_t position() const { return std::size_t(m_dst - m_s.data()); }
    std::u16string_view since(std::size_t position) const
    {
        return {m_s.data() + position, std::size_t(m_dst - m_s.data()) - position};
    }
    void put(char16_t c) { *m_dst++ = c; }
    void put(const char16_t* p, std::size_t n)
    {
        ensure(n);
        std::copy(p, p + n, m_dst);
        m_dst += n;
    }

private:
    void reset(std::size_t used)
    {
        m_dst = m_s.data() + used;
        m_end = m_s.data() + m_s.size();
    }
    Q_DECL_COLD_FUNCTION void grow(std::size_t n)
    {
        const std::size_t used = std::size_t(m_dst - m_s.data());
        m_s.resize(std::max(2 * m_s.size(), used + n + kRoom));
        reset(used);
    }

    std::u16string& m_s;
    std::size_t m_used;
    char16_t* m_dst = nullptr;
    char16_t* m_end = nullptr;
};

} // namespace

// The row of machines as one, with its steps worked out as they are first met.
// A state is kept as the list of machines that hold something and how much
// (five on average in English text), a step in an open-addressed table: some
// 70 bytes a state, where a full row of steps per state took 1.2 kB, and a
// 20 MB English text reaches 31,000 states with only 1.5 steps each.
class ShorthandMachine {
public:
    static constexpr std::uint32_t kStart = 0;

    explicit ShorthandMachine(std::size_t maxStates) : m_maxStates(qBound<std::size_t>(2, maxStates, 1 << 25))
    {
        reset();
    }

    // Appends the output of reading class `cls` in `state` and returns the
    // next state. Class 0 stands for every character that no rule reads and
    // for the end of the text alike: its output is what the machines held
    // back, the character itself not included, and it leads back to kStart.
    // The writer has room for Writer::kRoom characters.
    std::uint32_t step(std::uint32_t state, int cls, Writer& out)
    {
        const std::uint32_t key = ((state << 6) | std::uint32_t(cls)) + 1;
        for (std::size_t i = slot(key, m_stepMask);; i = (i + 1) & m_stepMask) {
            const Step& s = m_steps[i];
            if (s.key == key) {
                if (s.length <= Step::kInline) {
                    char16_t*& dst = out.dst();
                    dst[0] = s.chars[0];
                    dst[1] = s.chars[1];
                    dst[2] = s.chars[2];
                    dst += s.length;
                } else {
                    std::uint32_t offset;
                    std::memcpy(&offset, s.chars, sizeof offset);
                    out.put(m_outputs.data() + offset, s.length);
                }
                return s.next;
            }
            if (s.key == 0)
                return learn(state, cls, out);
        }
    }

    // A word is up to kWordMax characters that some rule reads, ending with
    // a space or before a character that is not one of them; `text` holds
    // them in lower case, a byte each, zero after the last.
    static constexpr int kWordMax = 16;
    struct Word {
        std::uint64_t text[2];
        int length;
    };

    // Reads a whole word at once: the steps of its characters, learnt as
    // one. English words come back over and over from the same few states
    // (those after a space), so one lookup does the work of five or six;
    // a step a character, however small its table, set the speed. The
    // writer has room for kWordRoom characters.
    std::uint32_t stepWord(std::uint32_t state, const Word& word, Writer& out)
    {
        const std::size_t hash = wordHash(state, word);
        for (std::size_t i = hash & m_wordMask;; i = (i + 1) & m_wordMask) {
            const WordStep& w = m_words[i];
            if (w.state == state + 1 && w.text[0] == word.text[0] && w.text[1] == word.text[1]) {
                char16_t*& dst = out.dst();
                std::memcpy(dst, w.output, sizeof w.output);
                dst += w.outputLength;
                return w.next;
            }
            if (w.state == 0)
                return learnWord(state, word, i, out);
        }
    }

    static constexpr std::size_t kWordRoom = 20;

    void prefetchWord(std::uint32_t state, const Word& word) const
    {
        __builtin_prefetch(&m_words[wordHash(state, word) & m_wordMask]);
    }

private:
    struct WordStep {
        std::uint64_t text[2];
        std::uint32_t state;  // + 1; 0: a free slot
        std::uint32_t next;
        std::uint8_t outputLength;
        char16_t output[kWordRoom - 1];
    };
    static_assert(sizeof(WordStep) <= 64);
    // Words are kept up to a bound, then forgotten all at once.
    static constexpr std::size_t kWordLimit = std::size_t(3) << 14;

    static std::size_t wordHash(std::uint32_t state, const Word& word)
    {
        std::uint64_t h = (word.text[0] * 0x9E3779B97F4A7C15ULL) ^ (word.text[1] * 0xC2B2AE3D27D4EB4FULL)
            ^ (std::uint64_t(state) * 0x165667B19E3779F9ULL);
        return std::size_t(h ^ (h >> 29));
    }

    void resetWords()
    {
        m_words.assign(1024, WordStep{});
        m_wordMask = m_words.size() - 1;
        m_wordCount = 0;
    }

    void growWords()
    {
        std::vector<WordStep> words(2 * m_words.size());
        const std::size_t mask = words.size() - 1;
        for (const WordStep& w : m_words) {
            if (w.state == 0)
                continue;
            std::size_t i = wordHash(w.state - 1, Word{{w.text[0], w.text[1]}, 0}) & mask;
            while (words[i].state != 0)
                i = (i + 1) & mask;
            words[i] = w;
        }
        m_words.swap(words);
        m_wordMask = mask;
    }

    Q_DECL_COLD_FUNCTION std::uint32_t learnWord(std::uint32_t state, const Word& word,
                                                 std::size_t slotIndex, Writer& out)
    {
        const std::uint64_t generation = m_generation;
        const std::size_t start = out.position();
        std::uint32_t next = state;
        for (int k = 0; k < word.length; ++k) {
            out.ensure(Writer::kRoom);
            next = step(next, kClasses.of[(word.text[k / 8] >> (8 * (k % 8))) & 0xFF], out);
        }
        // (A reset of the tables on the way numbered the states anew.)
        const std::u16string_view output = out.since(start);
        if (generation != m_generation || output.size() >= kWordRoom)
            return next;
        if (m_wordCount >= kWordLimit || 4 * (m_wordCount + 1) > 3 * m_words.size()) {
            if (m_wordCount >= kWordLimit)
                resetWords();
            else
                growWords();
            slotIndex = wordHash(state, word) & m_wordMask;
        }
        while (m_words[slotIndex].state != 0)
            slotIndex = (slotIndex + 1) & m_wordMask;
        WordStep& w = m_words[slotIndex];
        w.text[0] = word.text[0];
        w.text[1] = word.text[1];
        w.state = state + 1;
        w.next = next;
        w.outputLength = std::uint8_t(output.size());
        std::copy(output.begin(), output.end(), w.output);
        ++m_wordCount;
        return next;
    }

    std::vector<WordStep> m_words;  // open-addressed
    std::size_t m_wordMask = 0;
    std::size_t m_wordCount = 0;
    std::uint64_t m_generation = 0;  // how many times the tables were started again

    // 16 bytes, so that four share a cache line; an output of up to three
    // characters (most are) is kept in place rather than in m_outputs, to
    // save a second lookup a character.
    struct Step {
        static constexpr int kInline = 3;
        std::uint32_t key = 0;  // (state << 6 | class) + 1; 0: a free slot
        std::uint32_t next = 0;
        std::uint16_t length = 0;
        char16_t chars[kInline]{};  // the output, or past kInline its offset in m_outputs
    };
    static_assert(sizeof(Step) == 16);
    static_assert(kClassCount <= 64, "a class must fit in six bits of a step's key");

    static std::size_t slot(std::uint32_t key, std::size_t mask)
    {
        return std::size_t((std::uint64_t(key) * 0x9E3779B97F4A7C15ULL) >> 32) & mask;
    }

    void reset()
    {
        ++m_generation;
        resetWords();
        m_keys.clear();
        m_keyStart.assign(1, 0);
        m_ids.assign(1024, 0);
        m_steps.assign(1024, Step{});
        m_stepMask = m_steps.size() - 1;
        m_stepCount = 0;
        m_outputs.clear();
        m_key.clear();
        intern(m_key, hashOf(m_key));  // kStart: nothing held
    }

    static std::uint32_t hashOf(const std::basic_string<std::uint8_t>& key)
    {
        std::uint32_t h = 2166136261u;
        for (std::uint8_t b : key)
            h = (h ^ b) * 16777619u;
        return h;
    }

    std::uint32_t stateCount() const { return std::uint32_t(m_keyStart.size() - 1); }

    // The state's number, or -1 when it is new.
    qint64 find(const std::basic_string<std::uint8_t>& key, std::uint32_t hash) const
    {
        const std::size_t mask = m_ids.size() - 1;
        for (std::size_t i = slot(hash, mask);; i = (i + 1) & mask) {
            const std::uint32_t id = m_ids[i];
            if (id == 0)
                return -1;
            const std::uint32_t begin = m_keyStart[id - 1], end = m_keyStart[id];
            if (end - begin == key.size() && std::equal(key.begin(), key.end(), m_keys.begin() + begin))
                return id - 1;
        }
    }

    std::uint32_t intern(const std::basic_string<std::uint8_t>& key, std::uint32_t hash)
    {
        const std::uint32_t id = stateCount();
        m_keys.insert(m_keys.end(), key.begin(), key.end());
        m_keyStart.push_back(std::uint32_t(m_keys.size()));
        if (2 * (id + 1) > m_ids.size()) {
            std::vector<std::uint32_t> ids(2 * m_ids.size(), 0);
            const std::size_t mask = ids.size() - 1;
            for (std::uint32_t old : m_ids) {
                if (old == 0)
                    continue;
                const std::basic_string<std::uint8_t> oldKey(m_keys.begin() + m_keyStart[old - 1],
                                                             m_keys.begin() + m_keyStart[old]);
                std::size_t i = slot(hashOf(oldKey), mask);
                while (ids[i] != 0)
                    i = (i + 1) & mask;
                ids[i] = old;
            }
            m_ids.swap(ids);
        }
        const std::size_t mask = m_ids.size() - 1;
        std::size_t i = slot(hash, mask);
        while (m_ids[i] != 0)
            i = (i + 1) & mask;
        m_ids[i] = id + 1;
        return id;
    }

    StageStates statesOf(std::uint32_t id) const
    {
        StageStates states{};
        for (std::uint32_t k = m_keyStart[id]; k < m_keyStart[id + 1]; k += 2)
            states[m_keys[k]] = m_keys[k + 1];
        return states;
    }

    void keyOf(const StageStates& states)
    {
        m_key.clear();
        for (int i = 0; i < kStageCount; ++i) {
            if (states[i] != 0) {
                m_key.push_back(std::uint8_t(i));
                m_key.push_back(states[i]);
            }
        }
    }

    void addStep(std::uint32_t key, std::uint32_t next, const std::u16string& output)
    {
        if (2 * (m_stepCount + 1) > m_steps.size()) {
            std::vector<Step> steps(2 * m_steps.size());
            const std::size_t mask = steps.size() - 1;
            for (const Step& s : m_steps) {
                if (s.key == 0)
                    continue;
                std::size_t i = slot(s.key, mask);
                while (steps[i].key != 0)
                    i = (i + 1) & mask;
                steps[i] = s;
            }
            m_steps.swap(steps);
            m_stepMask = mask;
        }
        std::size_t i = slot(key, m_stepMask);
        while (m_steps[i].key != 0)
            i = (i + 1) & m_stepMask;
        Step& s = m_steps[i];
        s.key = key;
        s.next = next;
        s.length = std::uint16_t(output.size());
        if (output.size() <= std::size_t(Step::kInline)) {
            std::copy(output.begin(), output.end(), s.chars);
        } else {
            const std::uint32_t offset = std::uint32_t(m_outputs.size());
            m_outputs.insert(m_outputs.end(), output.begin(), output.end());
            std::memcpy(s.chars, &offset, sizeof offset);
        }
        ++m_stepCount;
    }

    Q_DECL_COLD_FUNCTION std::uint32_t learn(std::uint32_t state, int cls, Writer& out)
    {
        static_assert(kStageCount < 256, "a machine's number must fit in a byte");
        Row row(statesOf(state));
        m_scratch.clear();
        if (cls == 0)
            row.end(m_scratch);
        else
            row.read(kClasses.character[cls], m_scratch);
        out.put(m_scratch.data(), m_scratch.size());
        keyOf(row.states());
        const std::uint32_t hash = hashOf(m_key);
        const qint64 known = find(m_key, hash);
        // (An output is at most what the 224 machines held plus what one
        // character became: far below the 65536 that a step's length holds.)
        // Steps are bounded too (English takes 1.5 a state), or a text could
        // fill the table with every class of every state.
        if ((known >= 0 || stateCount() < m_maxStates) && m_stepCount < 2 * m_maxStates) {
            const std::uint32_t next = known >= 0 ? std::uint32_t(known) : intern(m_key, hash);
            addStep(((state << 6) | std::uint32_t(cls)) + 1, next, m_scratch);
            return next;
        }
        // Past a bound: start the tables again from the new state.
        const std::basic_string<std::uint8_t> key = m_key;
        std::vector<StageStates> live;
        for (std::uint32_t* other : m_live)
            live.push_back(statesOf(*other));
        reset();
        const std::uint32_t next = internOrFind(key, hash);
        for (std::size_t k = 0; k < m_live.size(); ++k) {
            keyOf(live[k]);
            *m_live[k] = internOrFind(m_key, hashOf(m_key));
        }
        return next;
    }

    std::uint32_t internOrFind(const std::basic_string<std::uint8_t>& key, std::uint32_t hash)
    {
        const qint64 known = find(key, hash);
        return known >= 0 ? std::uint32_t(known) : intern(key, hash);
    }

public:
    // The states that other readers of the text hold while one of them
    // steps: a reset of the tables numbers them anew.
    std::vector<std::uint32_t*> m_live;

private:

    std::size_t m_maxStates;
    std::vector<std::uint8_t> m_keys;       // each state: (machine, characters held) pairs
    std::vector<std::uint32_t> m_keyStart;  // state i's pairs are m_keys[m_keyStart[i], m_keyStart[i + 1])
    std::vector<std::uint32_t> m_ids;       // open-addressed: state number + 1, 0 free
    std::vector<Step> m_steps;              // open-addressed
    std::size_t m_stepMask = 0;
    std::size_t m_stepCount = 0;
    std::vector<char16_t> m_outputs;  // the outputs longer than Step::kInline
    std::basic_string<std::uint8_t> m_key;
    std::u16string m_scratch;
};

ShorthandStream::ShorthandStream(std::size_t maxStates)
    : m_machine(std::make_unique<ShorthandMachine>(maxStates)), m_state(ShorthandMachine::kStart)
{
}

ShorthandStream::~ShorthandStream() = default;

namespace {

// One stretch of the text and the state it has reached.
struct Lane {
    const char16_t* p;
    const char16_t* end;
    std::uint32_t state;
};

// Whether the machines hold nothing after this character: it is one that no
// rule reads, and lower case keeps it so.
inline bool resetsTheMachines(char16_t c)
{
    return c < 128 && kClasses.of[kAsciiLower[c]] == 0;
}

// Each ASCII character in lower case when some rule reads it, else 0.
constexpr auto kWordCharacters = [] {
    std::array<std::uint8_t, 128> table{};
    for (int c = 0; c < 128; ++c)
        table[c] = kClasses.of[kAsciiLower[c]] != 0 ? std::uint8_t(kAsciiLower[c]) : 0;
    return table;
}();

// The word that a lane's text starts with, when it is two characters or
// more and sixteen characters lie ahead (else 0).
using LaneWord = ShorthandMachine::Word;

inline int scanWord(const Lane& lane, LaneWord& w)
{
    if (lane.end - lane.p < ShorthandMachine::kWordMax)
        return 0;
    w = ShorthandMachine::Word{{0, 0}, 0};
    int n = 0;
    while (n < ShorthandMachine::kWordMax) {
        const char16_t c = lane.p[n];
        const unsigned lower = c < 128 ? kWordCharacters[c] : 0;
        if (lower == 0)
            break;
        w.text[n / 8] |= std::uint64_t(lower) << (8 * (n % 8));
        ++n;
        if (lower == u' ')
            break;
    }
    w.length = n;
    return n >= 2 ? n : 0;
}

inline void stepWord(ShorthandMachine& machine, Lane& lane, const LaneWord& w, Writer& out)
{
    out.ensure(ShorthandMachine::kWordRoom);
    lane.state = machine.stepWord(lane.state, w, out);
    lane.p += w.length;
}

// Reads one character (or a surrogate pair) of a lane. A high surrogate that
// ends the text is kept for the next piece.
inline void stepCharacter(ShorthandMachine& machine, char16_t& highSurrogate, Lane& lane, Writer& out)
{
    out.ensure(Writer::kRoom);
    char16_t c = *lane.p;
    int cls;
    if (c < 128) {
        c = kAsciiLower[c];
        cls = kClasses.of[c];
    } else if (QChar::isHighSurrogate(c)) {
        if (lane.p + 1 == lane.end) {
            highSurrogate = c;
            ++lane.p;
            return;
        }
        if (QChar::isLowSurrogate(lane.p[1])) {
            // no rule reads a character outside the first plane
            const char32_t lower = lowerCase(QChar::surrogateToUcs4(c, lane.p[1]));
            lane.state = machine.step(lane.state, 0, out);
            out.ensure(Writer::kRoom);
            out.put(QChar::highSurrogate(lower));
            out.put(QChar::lowSurrogate(lower));
            lane.p += 2;
            return;
        }
        cls = 0;
    } else {
        c = char16_t(lowerCase(c));
        cls = c < 128 ? kClasses.of[c] : 0;
    }
    lane.state = machine.step(lane.state, cls, out);
    if (cls == 0) {
        out.ensure(Writer::kRoom);
        out.put(c);
    }
    ++lane.p;
}

// A word at once where there is one, else a character.
inline void stepLane(ShorthandMachine& machine, char16_t& highSurrogate, Lane& lane, Writer& out)
{
    LaneWord w;
    if (scanWord(lane, w))
        stepWord(machine, lane, w, out);
    else
        stepCharacter(machine, highSurrogate, lane, out);
}

} // namespace

// A step waits for the table lookup of the step before, a cache miss on a
// large table. A long piece is therefore cut into four stretches, each right
// after a character that empties the machines, which are read side by side
// so that their lookups overlap.
void ShorthandStream::convert(const char16_t* units, qsizetype count, std::u16string& text)
{
    ShorthandMachine& machine = *m_machine;
    qsizetype i = 0;
    if (m_highSurrogate && count > 0) {
        // finish the pair that the last piece cut off
        const char16_t high = m_highSurrogate;
        m_highSurrogate = 0;
        Writer out(text, 8);
        m_state = machine.step(m_state, 0, out);
        out.ensure(Writer::kRoom);
        if (QChar::isLowSurrogate(units[0])) {
            const char32_t lower = lowerCase(QChar::surrogateToUcs4(high, units[0]));
            out.put(QChar::highSurrogate(lower));
            out.put(QChar::lowSurrogate(lower));
            i = 1;
        } else {
            out.put(high);
        }
    }
    const char16_t* const end = units + count;
    std::array<Lane, kLanes> lanes;
    int laneCount = 1;
    lanes[0] = {units + i, end, m_state};
    if (count - i >= kLaneMinimum) {
        const qsizetype stretch = (count - i) / kLanes;
        for (int k = 1; k < kLanes; ++k) {
            const char16_t* cut = std::max(units + i + k * stretch, lanes[laneCount - 1].p + 1);
            while (cut < end && !resetsTheMachines(cut[-1]))
                ++cut;
            if (cut >= end)
                break;
            lanes[laneCount - 1].end = cut;
            lanes[laneCount++] = {cut, end, ShorthandMachine::kStart};
        }
    }
    if (laneCount == 1) {
        Writer out(text, std::size_t(count));
        Lane& lane = lanes[0];
        while (lane.p < lane.end)
            stepLane(machine, m_highSurrogate, lane, out);
        m_state = lane.state;
        return;
    }
    for (int k = 0; k < laneCount; ++k)
        machine.m_live.push_back(&lanes[k].state);
    {
        std::array<std::optional<Writer>, kLanes> outs;
        outs[0].emplace(text, std::size_t(lanes[0].end - lanes[0].p));
        for (int k = 1; k < laneCount; ++k) {
            m_laneText[k].clear();
            outs[k].emplace(m_laneText[k], std::size_t(lanes[k].end - lanes[k].p));
        }
        // side by side while every lane has text, then each to its end
        for (;;) {
            bool all = true;
            for (int k = 0; k < laneCount; ++k)
                all = all && lanes[k].p < lanes[k].end;
            if (!all)
                break;
            // Every lane's word first, and a prefetch of where each will be
            // looked up, so that the lookups wait for memory together.
            std::array<LaneWord, kLanes> words;
            std::array<bool, kLanes> isWord;
            for (int k = 0; k < laneCount; ++k) {
                isWord[k] = scanWord(lanes[k], words[k]) != 0;
                if (isWord[k])
                    machine.prefetchWord(lanes[k].state, words[k]);
            }
            for (int k = 0; k < laneCount; ++k) {
                if (isWord[k])
                    stepWord(machine, lanes[k], words[k], *outs[k]);
                else
                    stepCharacter(machine, m_highSurrogate, lanes[k], *outs[k]);
            }
        }
        for (int k = 0; k < laneCount; ++k) {
            while (lanes[k].p < lanes[k].end)
                stepLane(machine, m_highSurrogate, lanes[k], *outs[k]);
        }
    }
    machine.m_live.clear();
    for (int k = 1; k < laneCount; ++k) {
        text += m_laneText[k];
        if (m_laneText[k].capacity() > (std::size_t(1) << 22))
            std::u16string().swap(m_laneText[k]);
    }
    m_state = lanes[laneCount - 1].state;
}

void ShorthandStream::finish(std::u16string& text)
{
    Writer out(text, 0);
    m_machine->step(m_state, 0, out);
    m_state = ShorthandMachine::kStart;
    if (m_highSurrogate) {
        out.ensure(Writer::kRoom);
        out.put(m_highSurrogate);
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
