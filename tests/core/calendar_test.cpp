/*
 * Pins the mapping from a draw index to its date, both as text and as parts. Fixed cases cover the
 * points where the schedule changes, and two sweeps check rules that hold over many indexes: the
 * gap around a skipped Christmas, and the weekdays and text lengths. The month helpers are checked
 * separately.
 */
#include "core/history/calendar.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

struct DateCase {
    int index;
    const char* text;
};

// Draws are weekly on Saturdays up to index 45; from 46 on, Wednesdays join them. Indexes 56 and
// 57 are a week apart because the Saturday between them was December 25.
TEST(Calendar, DrawDateTextAcrossTheSchedule) {
    const DateCase cases[] = {
        {0, "Saturday January  2, 1993"},
        {45, "Saturday November 13, 1993"},
        {46, "Wednesday November 17, 1993"},
        {47, "Saturday November 20, 1993"},
        {56, "Wednesday December 22, 1993"},
        {57, "Wednesday December 29, 1993"},
        {178, "Saturday February 25, 1995"},
        {179, "Wednesday March  1, 1995"},
        {368, "Saturday December 21, 1996"},
        {369, "Saturday December 28, 1996"},
        {386, "Wednesday February 26, 1997"},
        {387, "Saturday March  1, 1997"},
        {1948, "Wednesday February 29, 2012"},
        {2781, "Saturday February 29, 2020"},
        {5576, "Saturday January  5, 2047"},
        {5577, "Wednesday January  9, 2047"},
        {5676, "Saturday December 21, 2047"},
        {5677, "Saturday December 28, 2047"},
        // Past the end of the skip table no Christmas is skipped any more.
        {6509, "Saturday December 25, 2055"},
    };
    for (const DateCase& c : cases) EXPECT_EQ(DrawDateText(c.index), c.text) << c.index;
}

TEST(Calendar, DrawDateParts) {
    // The parts are weekday, day, month and year, with Wednesday as 3 and Saturday as 6.
    EXPECT_EQ(DrawDate(0), (CalendarDate{6, 2, 1, 1993}));
    EXPECT_EQ(DrawDate(386), (CalendarDate{3, 26, 2, 1997}));
    EXPECT_EQ(DrawDate(386).WeekdayName(), "Wednesday");
}

TEST(Calendar, EverySkippedChristmasIsOneWeekBetweenItsNeighbours) {
    // An entry is the index of the first draw after the gap. Wednesdays and Saturdays otherwise
    // alternate, so equal weekdays on both sides show that one draw was left out.
    for (int first : ChristmasSkipTable) {
        const CalendarDate before = DrawDate(first - 1);
        const CalendarDate after = DrawDate(first);
        SCOPED_TRACE(first);
        EXPECT_EQ(before.weekday, after.weekday);
        EXPECT_EQ(before.month, 12);
        EXPECT_LT(before.day, 25);
        EXPECT_GT(after.day, 25);
    }
}

TEST(Calendar, DrawDaysAreOnlyWednesdaysAndSaturdaysAndTextLengthsStayInRange) {
    // The sweep runs beyond index 6509, where Christmas is no longer skipped.
    for (int i = 0; i <= 7000; ++i) {
        const CalendarDate d = DrawDate(i);
        ASSERT_TRUE(d.weekday == 3 || d.weekday == 6) << i;
        const std::size_t length = DrawDateText(i).size();
        // The day is padded to two places, so a Saturday in May gives the shortest text, 21, and a
        // Wednesday in September the longest, 28.
        ASSERT_GE(length, 21u) << i;
        ASSERT_LE(length, 28u) << i;
    }
}

TEST(Calendar, MonthLengthAndFirstWeekday) {
    EXPECT_EQ(MonthLength(2, 1996), 29);
    EXPECT_EQ(MonthLength(2, 2000), 29);
    EXPECT_EQ(MonthLength(2, 1997), 28);
    EXPECT_EQ(MonthLength(2, 2100), 28);
    EXPECT_EQ(MonthLength(4, 1997), 30);
    EXPECT_EQ(MonthLength(12, 1997), 31);
    // Weekdays count from Sunday as 1 here, so Saturday is 7, not the 6 that DrawDate gives.
    // November 1, 1993 was a Monday, hence 2.
    EXPECT_EQ(FirstWeekday(11, 1993), 2);
    EXPECT_EQ(FirstWeekday(2, 1997), 7);
    EXPECT_EQ(FirstWeekday(1, 1993), 6);
    EXPECT_EQ(FirstWeekday(3, 2000), 4);
}

}  // namespace
}  // namespace tarvex
