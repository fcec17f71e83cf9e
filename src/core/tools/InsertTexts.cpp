/*
 * Builds the texts the Insert menu places at the caret from the moment, locale, calendar or random
 * generator it is handed. Date and time texts come from the locale's own formats, with the zone
 * field cut from the long time form. Hijri texts convert through the given calendar and fall back
 * when it cannot. Random characters are drawn by code and mapped through a table decoded once from
 * the Arabic code page.
 */
#include "core/tools/InsertTexts.h"

#include "core/text/TextHelpers.h"

#include <QRandomGenerator>
#include <QStringDecoder>

#include <algorithm>
#include <array>

QString LongTimeFormat(const QLocale& locale)
{
    // Left without the zone field, the time reads as a clock shows it, not as
    // "8:05:07 AM Coordinated Universal Time".
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    // Quoted text in a Qt format is literal, so a 't' between quotes is kept. The quote marks
    // themselves are copied, toggling the flag as they pass.
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted && c == u't')
            continue;
        result += c;
    }
    // simplified() closes the gap the dropped field leaves: "h:mm:ss AP t" becomes "h:mm:ss AP "
    // and then "h:mm:ss AP".
    return result.simplified();
}

QString NowText(const QDateTime& now, const QLocale& locale)
{
    return ShortDateText(now.date(), locale) + u' ' + LongTimeText(now.time(), locale);
}

QString ShortDateText(QDate date, const QLocale& locale) { return locale.toString(date, QLocale::ShortFormat); }

QString FullDateText(QDate date, const QLocale& locale)
{
    // dayOfWeek() gives 1 for Monday to 7 for Sunday, the numbering dayName() takes.
    return locale.dayName(date.dayOfWeek(), QLocale::LongFormat) + QStringLiteral("  ") +
           QString::number(date.day()) + u' ' + locale.monthName(date.month(), QLocale::LongFormat) +
           QStringLiteral("  ") + QString::number(date.year());
}

QString LongTimeText(QTime time, const QLocale& locale) { return locale.toString(time, LongTimeFormat(locale)); }

QString Time24Text(QTime time) { return time.toString(QStringLiteral("HH:mm:ss")); }

QCalendar HijriCalendar() { return QCalendar(QCalendar::System::IslamicCivil); }

QString HijriMonthName(int month)
{
    static const char* const names[] = {"Muharram",        "Safar",           "Rabi Al-Awwal", "Rabi Al-Thani",
                                        "Jumada Al-Awwal", "Jumada Al-Thani", "Rajab",         "Shaaban",
                                        "Ramadan",         "Shawwal",         "Zu Al-Qidah",   "Zu Al-Hijjah"};
    if (month < 1 || month > 12)
        return QString();
    return QString::fromLatin1(names[month - 1]);
}

QString HijriDateText(QDate date, const QLocale& locale, const QCalendar& calendar)
{
    // Both the calendar and the conversion of this date are checked; either failing gives the
    // Gregorian digits instead of a Hijri text.
    if (!calendar.isValid() || !calendar.partsFromDate(date).isValid())
        return date.toString(QStringLiteral("MM-dd-yyyy"));
    return TrimText(locale.toString(date, QLocale::ShortFormat, calendar));
}

QString FullHijriDateText(QDate date, const QCalendar& calendar)
{
    if (!calendar.isValid())
        return QString();
    const QCalendar::YearMonthDay parts = calendar.partsFromDate(date);
    if (!parts.isValid())
        return QString();
    return QString::number(parts.day) + u' ' + HijriMonthName(parts.month) + u' ' + QString::number(parts.year);
}

namespace {

unsigned ClassOfCode(int code)
{
    if (code >= 48 && code <= 57)
        return Digits;
    if ((code >= 65 && code <= 90) || (code >= 97 && code <= 122))
        return Letters;
    if ((code >= 34 && code <= 47) || (code >= 58 && code <= 64) || (code >= 91 && code <= 96) ||
        (code >= 123 && code <= 126))
        return Symbols;
    return OtherCharacters;
}

// The characters of the codes 0 to 255 in the Arabic code page.
const std::array<QChar, 256>& CodePageCharacters()
{
    // The table is built on the first call only; later calls return the same array.
    static const std::array<QChar, 256> table = [] {
        QByteArray bytes(256, '\0');
        for (int i = 0; i < 256; ++i)
            bytes[i] = char(i);
        QStringDecoder decode("windows-1256");
        const QString text = decode(bytes);
        std::array<QChar, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = text.size() == 256 ? text.at(i) : QChar(i < 128 ? char16_t(i) : u'?');
        return t;
    }();
    return table;
}

} // namespace

QString RandomCharacters(int count, unsigned classes, QRandomGenerator& random)
{
    // Bits other than the four classes are dropped, so a mask of unknown bits alone counts as no
    // class at all.
    classes &= Digits | Letters | Symbols | OtherCharacters;
    if (classes == 0)
        return QString();  // no code could ever be taken
    count = std::clamp(count, 1, 100);
    const auto& characters = CodePageCharacters();
    QString result;
    result.reserve(count);
    while (result.size() < count) {
        // bounded(1, 256) excludes 256, so codes run from 1 to 255 and 0 is never taken. A code of
        // a class not asked for is drawn again; each class owns some code in that range, so the
        // loop ends once classes is not zero.
        const int code = int(random.bounded(1, 256));
        if (ClassOfCode(code) & classes)
            result += characters[code];
    }
    return result;
}
