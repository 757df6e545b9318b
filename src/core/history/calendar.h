// The date of every draw, derived from its position in the record by the Tarvex schedule: Saturdays
// through November 13, 1993, then Wednesdays and Saturdays, never on a December 25 that the skip
// table names.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tarvex {

inline constexpr std::array<std::string_view, 7> WeekdayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// Indexed 1..12; entry 0 is empty.
inline constexpr std::array<std::string_view, 13> MonthNames = {
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};

// The first draw after each December 25 that fell on a draw day. Fixed: past its last entry the
// schedule skips no more Christmases.
inline constexpr std::array<int, 18> ChristmasSkipTable = {57,   369,  681,  993,  1201, 1826,
                                                           2138, 2763, 2971, 3283, 3595, 3907,
                                                           4115, 4740, 5052, 5677, 5885, 6197};

inline constexpr int kFirstTwiceWeeklyDraw = 46;  // Wednesday November 17, 1993

struct CalendarDate {
    int weekday = 0;  // 0 = Sunday .. 6 = Saturday
    int day = 0;
    int month = 0;
    int year = 0;

    std::string_view WeekdayName() const { return WeekdayNames[static_cast<std::size_t>(weekday)]; }
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

/* index >= 0 */
CalendarDate DrawDate(int index);

// "Saturday January  2, 1993": weekday, month, the day in two characters, comma, year.
/* index >= 0 */
std::string DrawDateText(int index);

// The most characters DrawDateText can give: the longest names and a year of any int.
inline constexpr std::size_t kLongestDrawDateText = 9 + 1 + 9 + 1 + 2 + 2 + 11;

// Writes DrawDateText(index) at `out` and returns the end, for a caller that writes many dates
// into one buffer.
/* index >= 0, out has room for kLongestDrawDateText characters */
char* WriteDrawDateText(char* out, int index);

/* 1 <= month <= 12 */
int MonthLength(int month, int year);

// Weekday of the first of the month, 1 = Sunday .. 7 = Saturday.
/* 1 <= month <= 12 */
int FirstWeekday(int month, int year);

}  // namespace tarvex
