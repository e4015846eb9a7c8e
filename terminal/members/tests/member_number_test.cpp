/*
 * Traces NewMemberNumber over edge timestamps: the first minute of the year, milliseconds that are
 * dropped, the second day, and the last second of a common year and of a leap year.
 */
#include "terminal/members/member_registration.h"

#include <gtest/gtest.h>

namespace {

TEST(NewMemberNumber, YearMinuteOfTheYearAndSecondWithoutPadding)
{
    const struct {
        QDateTime now;
        const char *number;
    } cases[] = {
        {QDateTime(QDate(2013, 1, 1), QTime(1, 2, 3)), "2013623"},
        {QDateTime(QDate(2013, 1, 1), QTime(0, 0, 0)), "201300"},
        {QDateTime(QDate(2013, 1, 1), QTime(0, 0, 59, 999)), "2013059"},
        {QDateTime(QDate(2013, 1, 2), QTime(0, 1, 0)), "201314410"},
        {QDateTime(QDate(2013, 12, 31), QTime(23, 59, 59)), "201352559959"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59)), "202452703959"},
        {QDateTime(QDate(2024, 3, 1), QTime(0, 0, 0)), "2024864000"},
    };
    // 2 January at 00:01:00 gives (1*24+0)*60+1 = 1441 with second 0, so 201314410; 1 March 2024
    // is day 61 of a leap year, giving 60*1440 = 86400.
    for (const auto &c : cases)
        EXPECT_EQ(NewMemberNumber(c.now), QString::fromLatin1(c.number))
            << c.now.toString(Qt::ISODateWithMs).toStdString();
}

}  // namespace
