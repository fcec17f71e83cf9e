#include "core/convert/Sms.h"

#include "core/convert/SmsTables.h"

#include <array>
#include <string>

namespace {

void replaceAll(QString& s, const ShorthandRule& rule)
{
    const auto length = [](const char16_t* p) { return qsizetype(std::char_traits<char16_t>::length(p)); };
    s.replace(reinterpret_cast<const QChar*>(rule.find), length(rule.find),
              reinterpret_cast<const QChar*>(rule.replace), length(rule.replace));
}

// ASCII characters that some rule reads.
constexpr auto kReadByARule = [] {
    std::array<bool, 128> read{};
    const auto mark = [&read](const char16_t* s) {
        for (; *s; ++s) {
            if (*s >= 128)
                throw "a rule reads a character outside ASCII";
            read[*s] = true;
        }
    };
    for (const ShorthandRule& rule : kShorthandRules)
        mark(rule.find);
    for (const ShorthandRule& rule : kShorthandCleanUp)
        mark(rule.find);
    return read;
}();

// A character that no rule reads can be neither part of a match nor removed,
// so no rule ever acts across it. Lower-casing must leave it alone too.
bool isBarrier(char16_t c)
{
    if (c < 128)
        return !kReadByARule[c] && !(c >= u'A' && c <= u'Z');
    return c >= 0x0600 && c <= 0x06FF;
}

} // namespace

bool EnglishToSmsCanSplitAt(QStringView text, qsizetype pos)
{
    if (pos <= 0 || pos >= text.size())
        return true;
    return isBarrier(text[pos - 1].unicode()) || isBarrier(text[pos].unicode());
}

// The rules are applied one after another over the whole text, as written:
// a rule may create or destroy matches of the later ones, so there is no
// shortcut that keeps the result.
QString EnglishToSms(const QString& text)
{
    QString s = text.toLower();
    for (const ShorthandRule& rule : kShorthandRules)
        replaceAll(s, rule);
    for (int round = 0; round < kShorthandCleanUpRounds; ++round) {
        for (const ShorthandRule& rule : kShorthandCleanUp)
            replaceAll(s, rule);
    }
    return s;
}
