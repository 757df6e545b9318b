#include "core/history/calendar.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace tarvex {

namespace {

namespace chr = std::chrono;

constexpr chr::sys_days kFirstDraw = chr::year{1993} / chr::January / 2;         // a Saturday
constexpr chr::sys_days kFirstWednesday = chr::year{1993} / chr::November / 17;  // draw 46

chr::sys_days DrawDay(int index) {
    if (index < kFirstTwiceWeeklyDraw) return kFirstDraw + chr::days{7 * index};
    const auto skipped =
        std::upper_bound(ChristmasSkipTable.begin(), ChristmasSkipTable.end(), index) -
        ChristmasSkipTable.begin();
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

std::string DrawDateText(int index) {
    const CalendarDate date = DrawDate(index);
    // "%s %s %2d, %04d", put together piece by piece: a CSV of the whole record asks for a date
    // per row.
    const auto appendPadded = [](std::string& text, int value, std::size_t width, char pad) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        const auto length = static_cast<std::size_t>(end - digits);
        if (length < width) text.append(width - length, pad);
        text.append(digits, length);
    };
    const std::string_view month = MonthNames[static_cast<std::size_t>(date.month)];
    std::string text;
    text.reserve(date.WeekdayName().size() + month.size() + 10);
    text += date.WeekdayName();
    text += ' ';
    text += month;
    text += ' ';
    appendPadded(text, date.day, 2, ' ');
    text += ", ";
    appendPadded(text, date.year, 4, '0');
    return text;
}

int MonthLength(int month, int year) {
    const chr::year_month_day_last last{chr::year{year} / chr::month{static_cast<unsigned>(month)} /
                                        chr::last};
    return static_cast<int>(static_cast<unsigned>(last.day()));
}

int FirstWeekday(int month, int year) {
    const chr::sys_days first = chr::year{year} / chr::month{static_cast<unsigned>(month)} / 1;
    return static_cast<int>(chr::weekday{first}.c_encoding()) + 1;
}

}  // namespace tarvex
