/*
 * Works out the date of a draw from its index and writes it as text. DrawDay holds the whole
 * schedule: weekly Saturdays first, then Wednesdays and Saturdays with some dates skipped.
 * DrawDate splits its day into fields, which the text functions format. The two month helpers
 * stand apart from the draws.
 */
#include "core/history/calendar.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>

namespace tarvex {

namespace {

namespace chr = std::chrono;

constexpr chr::sys_days kFirstDraw = chr::year{1993} / chr::January / 2;         // a Saturday
constexpr chr::sys_days kFirstWednesday = chr::year{1993} / chr::November / 17;  // draw 46

chr::sys_days DrawDay(int index) {
    if (index < kFirstTwiceWeeklyDraw) return kFirstDraw + chr::days{7 * index};
    // Counts the entries up to and including index, so the table must be ascending; a listed draw
    // is itself already moved one slot later.
    const auto skipped =
        std::upper_bound(ChristmasSkipTable.begin(), ChristmasSkipTable.end(), index) -
        ChristmasSkipTable.begin();
    // h counts half-week slots: even ones are Wednesdays, odd ones Saturdays. Slot 3 is 7 + 3 days
    // on, November 27.
    const int h = index - kFirstTwiceWeeklyDraw + static_cast<int>(skipped);
    return kFirstWednesday + chr::days{7 * (h / 2) + (h % 2 == 1 ? 3 : 0)};
}

}  // namespace

CalendarDate DrawDate(int index) {
    const chr::sys_days day = DrawDay(index);
    const chr::year_month_day ymd{day};
    return CalendarDate{static_cast<int>(chr::weekday{day}.c_encoding()),
                        static_cast<int>(static_cast<unsigned>(ymd.day())),
                        static_cast<int>(static_cast<unsigned>(ymd.month())),
                        static_cast<int>(ymd.year())};
}

// Writes no terminating null and returns the end of the text; out needs room for
// kLongestDrawDateText characters.
char* WriteDrawDateText(char* out, int index) {
    const CalendarDate date = DrawDate(index);
    // "%s %s %2d, %04d", put together piece by piece: a CSV of the whole record asks for a date
    // per row.
    const auto put = [&out](std::string_view text) {
        std::memcpy(out, text.data(), text.size());
        out += text.size();
    };
    const auto putPadded = [&out](int value, std::ptrdiff_t width, char pad) {
        char digits[16];
        const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        // Pads short values only: day 2 becomes " 2".
        for (std::ptrdiff_t length = end - digits; length < width; ++length) *out++ = pad;
        for (const char* d = digits; d != end; ++d) *out++ = *d;
    };
    put(date.WeekdayName());
    *out++ = ' ';
    put(MonthNames[static_cast<std::size_t>(date.month)]);
    *out++ = ' ';
    putPadded(date.day, 2, ' ');
    put(", ");
    putPadded(date.year, 4, '0');
    return out;
}

std::string DrawDateText(int index) {
    char text[kLongestDrawDateText];
    return std::string(text, WriteDrawDateText(text, index));
}

int MonthLength(int month, int year) {
    const chr::year_month_day_last last{chr::year{year} / chr::month{static_cast<unsigned>(month)} /
                                        chr::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

int FirstWeekday(int month, int year) {
    const chr::sys_days first = chr::year{year} / chr::month{static_cast<unsigned>(month)} / 1;
    // Shifts the 0..6 encoding to Sunday 1 through Saturday 7; January 1993, starting on a Friday,
    // gives 6.
    return static_cast<int>(chr::weekday{first}.c_encoding()) + 1;
}

}  // namespace tarvex
