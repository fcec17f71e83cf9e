// The texts the Insert menu puts at the caret: dates and times in the
// locale's forms, the Hijri date, random characters. Pure functions of the
// moment, the locale and the random generator they are given.
#pragma once

#include <QCalendar>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>

class QRandomGenerator;

// The locale's long time form without its time-zone field ("h:mm:ss AP").
QString LongTimeFormat(const QLocale& locale);

QString NowText(const QDateTime& now, const QLocale& locale);  // short date, a space, long time
QString ShortDateText(QDate date, const QLocale& locale);
// Weekday, two spaces, day, a space, month, two spaces, year: "Thursday  10 December  2026".
QString FullDateText(QDate date, const QLocale& locale);
QString LongTimeText(QTime time, const QLocale& locale);
QString Time24Text(QTime time);  // "08:05:07"

// The calendar of the Hijri dates: the arithmetic (civil) Islamic calendar.
QCalendar HijriCalendar();
// "Muharram" ... "Zu Al-Hijjah" for the months 1 to 12, "" for any other number.
QString HijriMonthName(int month);
// The Hijri date of the day in the locale's short date form; the Gregorian
// date as mm-dd-yyyy when the calendar cannot convert it.
QString HijriDateText(QDate date, const QLocale& locale, const QCalendar& calendar = HijriCalendar());
// Hijri day, a space, month name, a space, year: "24 Jumada Al-Thani 1448";
// "" when the calendar cannot convert the date.
QString FullHijriDateText(QDate date, const QCalendar& calendar = HijriCalendar());

// Random characters by their code in the Arabic code page (Windows-1256):
// digits 48-57; letters 65-90 and 97-122; symbols 34-47, 58-64, 91-96 and
// 123-126; others 1-33 and 127-255.
enum CharacterClass : unsigned { Digits = 1u, Letters = 2u, Symbols = 4u, OtherCharacters = 8u };
// count clamped to 1..100; each code is drawn from 1 to 255 until its class is
// allowed. No class allowed gives "".
QString RandomCharacters(int count, unsigned classes, QRandomGenerator& random);
