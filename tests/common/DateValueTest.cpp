/*
 * Checks the conversions between QDate or QDateTime and a serial number. The whole part counts
 * days from 1899-12-30 and the fraction is the time of day. Numbers outside the representable
 * years give invalid results.
 */
#include "common/DateValue.h"

#include <gtest/gtest.h>

#include <limits>

TEST(DateValue, CountsDaysFromTheEndOf1899)
{
    EXPECT_EQ(dateToValue(QDate(1899, 12, 30)), 0.0);
    // 1900-01-01 is two days after 1899-12-30.
    EXPECT_EQ(dateToValue(QDate(1900, 1, 1)), 2.0);
    EXPECT_EQ(dateToValue(QDate(2019, 3, 5)), 43529.0);
    // The fraction, here 18:00, is dropped, so 43529.75 is still 5 March 2019.
    EXPECT_EQ(valueToDate(43529.75), QDate(2019, 3, 5));
}

TEST(DateValue, TimeOfDayIsTheFraction)
{
    const QDateTime noon(QDate(2019, 3, 5), QTime(12, 0));
    EXPECT_DOUBLE_EQ(dateTimeToValue(noon), 43529.5);
    EXPECT_EQ(valueToDateTime(43529.5), noon);
}

// Scripts compute any number as a date: one beyond every calendar names no day.
TEST(DateValue, ANumberBeyondEveryCalendarIsNoDate)
{
    // These values lie outside years 1 to 9999 or are not finite, and both functions must return
    // an invalid result for them.
    for (const double value : {-5.5e83, 1e300, 1e10, -1e10, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(valueToDate(value).isValid()) << value;
        EXPECT_FALSE(valueToDateTime(value).isValid()) << value;
    }
    // -693593 and 2958465 are the first and last days that still convert: 0001-01-01 and
    // 9999-12-31.
    EXPECT_EQ(valueToDate(-693593), QDate(1, 1, 1));
    EXPECT_EQ(valueToDate(2958465), QDate(9999, 12, 31));
}
