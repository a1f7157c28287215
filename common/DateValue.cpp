#include "common/DateValue.h"

#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
// Far beyond the years 1 to 9999 that dates are written in, well within what a day count can hold.
constexpr double kMaxDays = 1e9;
}

TDateTime dateToValue(const QDate& date)
{
    return static_cast<double>(kEpoch.daysTo(date));
}

TDateTime dateTimeToValue(const QDateTime& dateTime)
{
    const double days = dateToValue(dateTime.date());
    const double fraction = dateTime.time().msecsSinceStartOfDay() / kMsPerDay;
    // Before the epoch the fraction still counts forward from midnight of the date.
    return days >= 0 ? days + fraction : days - fraction;
}

QDate valueToDate(TDateTime value)
{
    // Scripts reach any number; one that names no day (or no number at all) is no date rather than an
    // overflowing conversion.
    const double days = std::trunc(value);
    if (!(std::fabs(days) < kMaxDays))
        return QDate();
    return kEpoch.addDays(static_cast<qint64>(days));
}

QDateTime valueToDateTime(TDateTime value)
{
    const double fraction = std::fabs(value - std::trunc(value));
    const int ms = static_cast<int>(std::lround(fraction * kMsPerDay));
    return QDateTime(valueToDate(value), QTime::fromMSecsSinceStartOfDay(std::min(ms, 86399999)));
}
