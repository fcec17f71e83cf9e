// The Hijri date of a Gregorian day as ICU's islamic-civil calendar computes
// it: an independent reference for the program's own calendar.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <unicode/ucal.h>

struct IcuHijriDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;
    bool ok = false;
};

inline IcuHijriDate IcuIslamicCivil(QDate date)
{
    IcuHijriDate result;
    UErrorCode status = U_ZERO_ERROR;
    const UChar utc[] = {u'U', u'T', u'C', 0};
    UCalendar* calendar = ucal_open(utc, -1, "en@calendar=islamic-civil", UCAL_TRADITIONAL, &status);
    if (U_FAILURE(status))
        return result;
    // noon, so that no zone or day-boundary question arises
    const QDateTime noon(date, QTime(12, 0), QTimeZone::utc());
    ucal_setMillis(calendar, UDate(noon.toMSecsSinceEpoch()), &status);
    result.year = ucal_get(calendar, UCAL_YEAR, &status);
    result.month = ucal_get(calendar, UCAL_MONTH, &status) + 1;
    result.day = ucal_get(calendar, UCAL_DATE, &status);
    result.ok = U_SUCCESS(status);
    ucal_close(calendar);
    return result;
}
