#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// English to text-message shorthand: the text in lower case, then the
// shorthand rules and the clean-up of doubled line feeds, spaces and dots.
QString EnglishToSms(const QString& text);

// Whether EnglishToSms may cut a text between text[pos - 1] and text[pos] and
// convert the two pieces on their own. True after a character that no rule
// reads and that lower-casing keeps (a line feed, a comma, a digit but 0,
// an Arabic letter, ...).
bool EnglishToSmsCanSplitAt(QStringView text, qsizetype pos);

class ShorthandMachine;

// EnglishToSms over a text that arrives in pieces: the result is written as
// far as it is settled, and the text may be cut anywhere. Memory stays
// bounded whatever the input. Lower-casing maps each code point to one (its
// simple mapping: U+0130 becomes "i", never "i" and a combining dot that no
// rule expects).
class ShorthandStream {
public:
    // maxStates bounds the table of learnt steps (some 70 bytes a state);
    // the table of whole words learnt is bounded apart, at 4 MB.
    explicit ShorthandStream(std::size_t maxStates = 1 << 17);
    ~ShorthandStream();
    ShorthandStream(const ShorthandStream&) = delete;
    ShorthandStream& operator=(const ShorthandStream&) = delete;

    // Converts units[0, count) and appends what is settled to out.
    void convert(const char16_t* units, qsizetype count, std::u16string& out);
    // The end of the text: appends what the rules still held back.
    void finish(std::u16string& out);

private:
    static constexpr int kLanes = 4;
    static constexpr qsizetype kLaneMinimum = 4096;  // shorter pieces are read in one stretch

    std::unique_ptr<ShorthandMachine> m_machine;
    std::array<std::u16string, kLanes> m_laneText;
    std::uint32_t m_state;
    char16_t m_highSurrogate = 0;  // the first half of a pair that the last piece cut off
};
