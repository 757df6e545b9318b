#include "core/archive/trend_graph.h"

#include <algorithm>
#include <cstdint>

#include "core/history/calendar.h"

namespace tarvex {

namespace {

// A draw without the card moves the line one pixel down, a draw with it 9.4 up: 47 x 1 = 5 x 9.4,
// so a card drawn at its share of 5 in 52 keeps level. In fifths of a pixel the steps are whole.
constexpr int kFifths = 5;
constexpr int kMissStepFifths = 5;  // +1.0
constexpr int kHitStepFifths = 47;  // -9.4

constexpr int kCountTextX = 10;
constexpr int kDateX = 140;
constexpr int kFromY = 5;
constexpr int kToY = 20;
constexpr int kGlyphX = 590;
constexpr int kGlyphY = 5;
constexpr int kGlyphGap = 10;
constexpr int kLineLeft = 10;
constexpr int kGridLeft = 8;
constexpr int kLineRight = 610;
constexpr int kLabelAboveLine = 8;
constexpr int kZeroLabelX = 624;
constexpr int kPlusLabelX = 613;
constexpr int kMinusLabelX = 616;

std::string CountText(int drawsAhead) {
    if (drawsAhead > kTrendMaxDraws) return std::to_string(kTrendMaxDraws) + "  Draws";
    if (drawsAhead == 1) return "1 Draw";
    return std::to_string(drawsAhead) + "  Draws";
}

std::string GridLabel(char sign, int level) {
    return std::string(1, sign) + (level < 10 ? " " : "") + std::to_string(level);
}

}  // namespace

std::string TrendEndDateText(int index) {
    const CalendarDate date = DrawDate(index);
    const std::string day = (date.day < 10 ? " " : "") + std::to_string(date.day);
    return std::string(date.WeekdayName()) + "  " +
           std::string(MonthNames[static_cast<std::size_t>(date.month)]) + " " + day + ", " +
           std::to_string(date.year);
}

TrendGraphFigures TrendGraph(const DrawRecord& record, int firstIndex, int testedCard) {
    return TrendGraph(record.History().archive, 0, record.TotalDraws(), firstIndex, testedCard);
}

TrendGraphFigures TrendGraph(std::span<const Draw> run, int runFirst, int totalDraws,
                             int firstIndex, int testedCard) {
    TrendGraphFigures g;
    const int total = totalDraws;
    g.firstIndex = firstIndex;
    g.drawsAhead = total - firstIndex;
    g.drawsShown = std::min(g.drawsAhead, kTrendMaxDraws);
    // The end of a full graph is taken in a wide integer: near the 16-bit cap firstIndex + 599
    // would not fit the counters, and it must never pass the newest draw.
    const std::int64_t fullEnd = std::int64_t{firstIndex} + kTrendMaxDraws - 1;
    g.lastIndex = static_cast<int>(std::min<std::int64_t>(fullEnd, total - 1));

    g.countText = {kCountTextX, kFromY, CountText(g.drawsAhead)};
    g.fromText = {kDateX, kFromY, DrawDateText(firstIndex)};
    g.toText = {kDateX, kToY, TrendEndDateText(g.lastIndex)};
    g.testedCard = testedCard;
    g.testedCardRed = IsRedCard(testedCard);
    g.glyphX = kGlyphX;
    g.glyphY = kGlyphY;
    g.glyphGap = kGlyphGap;

    g.zeroLine = {kLineLeft, kTrendZeroY, kLineRight, kTrendZeroY};
    g.zeroLabel = {kZeroLabelX, kTrendZeroY - kLabelAboveLine, "0"};
    for (int k = 1; k <= kTrendGridLevels; ++k) {
        const int y = kTrendZeroY - kTrendGridPitch * k;
        g.grid.push_back({k,
                          {kGridLeft, y, kLineRight, y},
                          {kPlusLabelX, y - kLabelAboveLine, GridLabel('+', k)}});
    }
    for (int k = 1; k <= kTrendGridLevels; ++k) {
        const int y = kTrendZeroY + kTrendGridPitch * k;
        g.grid.push_back({-k,
                          {kGridLeft, y, kLineRight, y},
                          {kMinusLabelX, y - kLabelAboveLine, GridLabel('-', k)}});
    }

    // The level is kept exactly, in fifths of a pixel; the drawn row truncates it toward zero.
    int fifths = kTrendZeroY * kFifths;
    int x = kTrendStartX;
    for (int i = firstIndex; i <= g.lastIndex; ++i) {
        TrendPoint point;
        point.drawIndex = i;
        point.drawn = DrawHas(run[static_cast<std::size_t>(i - runFirst)], testedCard);
        fifths += point.drawn ? -kHitStepFifths : kMissStepFifths;
        point.x = ++x;
        point.level = static_cast<double>(fifths) / kFifths;
        point.y = fifths / kFifths;  // integer division truncates toward zero, as trunc does
        point.gridLevel =
            static_cast<double>(kTrendZeroY * kFifths - fifths) / (kFifths * kTrendGridPitch);
        g.points.push_back(point);
    }
    return g;
}

}  // namespace tarvex
