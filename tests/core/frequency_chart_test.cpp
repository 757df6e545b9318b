/*
 * Checks the card-count bar chart that FrequencyChart builds from a draw record and the zero-based
 * index of the last draw to count. Input is either the built-in history, whose counts are known,
 * or an archive generated so that the range between highest and lowest count is known in advance.
 * Two helpers recompute totals and tick positions with integer arithmetic instead of trusting the
 * reported scale. Heights are measured up from y 355 and a full bar is 331 pixels, so it ends at y
 * 24.
 */
#include "core/archive/frequency_chart.h"

#include <gtest/gtest.h>

#include <numeric>

#include "core/history/record_csv.h"

namespace tarvex {
namespace {

const DrawRecord& Builtin() {
    static const DrawRecord record(BuiltinHistory());
    return record;
}

// Draw i holds the cards 5i + 1 .. 5i + 5 around the deck: 52 draws give every card five times.
std::vector<Draw> CyclingArchive(int total) {
    std::vector<Draw> archive;
    int next = 0;
    for (int i = 0; i < total; ++i) {
        Draw d{};
        // The modulo comes before the + 1, so codes run 1..52 and never 0. Draw 10 wraps round as
        // 51, 52, 1, 2, 3, and five consecutive codes can't repeat a card.
        for (CardCode& c : d) c = static_cast<CardCode>(next++ % kDeckSize + 1);
        archive.push_back(d);
    }
    return archive;
}

// Card 1 in every draw, card 2 in none, the other four cycling through 3..52: the range between
// the highest and lowest count is the number of draws.
std::vector<Draw> OneCardLeads(int total) {
    std::vector<Draw> archive;
    int next = 0;
    for (int i = 0; i < total; ++i) {
        Draw d{1, 0, 0, 0, 0};
        for (std::size_t k = 1; k < d.size(); ++k) d[k] = static_cast<CardCode>(next++ % 50 + 3);
        archive.push_back(d);
    }
    return archive;
}

void ExpectCountsAddUp(const FrequencyChartFigures& f) {
    // Counts are indexed by card code, so the sum starts at 1; slot 0 belongs to no card and must
    // stay 0. With five cards a draw, 52 draws add up to 260.
    EXPECT_EQ(std::accumulate(f.counts.begin() + 1, f.counts.end(), 0), 5 * f.drawsCounted);
    EXPECT_EQ(f.counts[0], 0);
}

// Every tick stands at the exact, truncated height of its value and its label above its line.
void ExpectTicksOnScale(const FrequencyChartFigures& f, int range) {
    int previousY = kChartBaseline + 1;
    for (const ScaleMark& m : f.drawing.marks) {
        const int k = m.value - f.lowest;
        // Above a range of 3310 the scale stays at 0.1 pixel per count, hence k / 10. Otherwise
        // the product comes before the division, so truncation happens once: with lowest 25 and
        // range 22, value 26 stands 331 / 22 = 15 pixels up and value 47 stands 331 up.
        const int exact = range > 3310 ? k / 10 : k * 331 / range;
        const int y = m.tick.y1;
        EXPECT_EQ(y, 355 - exact) << m.value;
        EXPECT_EQ(m.tick.y2, y) << m.value;
        EXPECT_LT(exact, 335);
        // Equal heights are allowed because at 0.1 pixel per count ten neighbouring values share
        // one pixel.
        EXPECT_LE(y, previousY);
        previousY = y;
        // Labels go to multiples of the step, not to steps counted from the lowest value: with
        // lowest 25 and step 2 they fall on 26, 28, 30.
        const bool labelled = m.value % f.step == 0;
        EXPECT_EQ(m.tick.x1, labelled ? 35 : 37);
        EXPECT_EQ(m.tick.x2, 39);
        ASSERT_EQ(m.label.has_value(), labelled) << m.value;
        if (labelled) {
            EXPECT_EQ(m.label->x, 3);
            EXPECT_EQ(m.label->y, 347 - exact);
            EXPECT_EQ(m.label->text.size(), 4u);
            EXPECT_EQ(std::stoi(m.label->text), m.value);
        }
    }
}

// The values the chart writes out, bottom up.
std::vector<int> Labels(const FrequencyChartFigures& f) {
    std::vector<int> labels;
    for (const ScaleMark& m : f.drawing.marks) {
        if (m.label) labels.push_back(m.value);
    }
    return labels;
}

TEST(FrequencyChart, OneDrawCounted) {
    const FrequencyChartFigures f = FrequencyChart(Builtin(), 0);
    EXPECT_EQ(f.drawsCounted, 1);
    ExpectCountsAddUp(f);
    for (int c = 1; c <= kDeckSize; ++c) {
        const bool drawn = c == 46 || c == 13 || c == 33 || c == 52 || c == 40;
        EXPECT_EQ(f.counts[c], drawn ? 1 : 0) << c;
        const int x = 11 * c + 44;
        // A range of 1 gives the drawn cards the full height, 355 - 331 = 24. An undrawn card gets
        // a stub ending one pixel below the baseline, and no guide line.
        const int top = drawn ? 24 : 356;
        EXPECT_EQ(f.drawing.bars[static_cast<std::size_t>(c)],
                  (CardBar{{x, 355, x, top},
                           drawn ? std::optional(Segment{41, top, x, top}) : std::nullopt}))
            << c;
    }
    EXPECT_EQ(f.highest, 1);
    EXPECT_EQ(f.lowest, 0);
    EXPECT_DOUBLE_EQ(f.scale, 331.0);
    EXPECT_EQ(f.step, 1);
    ASSERT_EQ(f.drawing.marks.size(), 1u);
    EXPECT_EQ(f.drawing.marks[0], (ScaleMark{1, {35, 24, 39, 24}, PlacedText{3, 16, "   1"}}));
    EXPECT_EQ(f.drawing.baselineLabel, (PlacedText{3, 355, "   0"}));
    EXPECT_EQ(f.fromText, (PlacedText{51, 395, "Saturday January 2, 1993"}));
    EXPECT_EQ(f.toText, (PlacedText{51, 415, "Saturday January  2, 1993     (1 Draw)"}));
}

TEST(FrequencyChart, FiftyTwoDrawsCounted) {
    const FrequencyChartFigures f = FrequencyChart(Builtin(), 51);
    ExpectCountsAddUp(f);
    EXPECT_EQ(f.highest, 10);
    EXPECT_EQ(f.counts[13], 10);  // A of Clubs
    EXPECT_EQ(f.lowest, 1);
    EXPECT_EQ(f.counts[35], 1);  // T of Diamonds
    EXPECT_EQ(f.step, 1);
    ExpectTicksOnScale(f, 9);
    // The lowest count, 1, has no tick because it is the baseline. Value 11 is left out as it
    // would need 10 * 331 / 9 = 367 pixels.
    EXPECT_EQ(Labels(f), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(f.drawing.Top(13), 24);
    EXPECT_EQ(f.drawing.Top(35), 356);
    EXPECT_EQ(f.toText.text, "Saturday December  4, 1993    (52 Draws)");
}

TEST(FrequencyChart, TheWholeArchive) {
    const FrequencyChartFigures f = FrequencyChart(Builtin(), 386);
    ExpectCountsAddUp(f);
    EXPECT_EQ(f.highest, 47);
    EXPECT_EQ(f.counts[6], 47);   // 7 of Clubs
    EXPECT_EQ(f.counts[29], 47);  // 4 of Diamonds
    EXPECT_EQ(f.lowest, 25);
    EXPECT_EQ(f.counts[31], 25);  // 6 of Diamonds
    EXPECT_DOUBLE_EQ(f.scale, 331.0 / 22);
    // One count is about 15.05 pixels here, so a label on every second count leaves about 30
    // between them.
    EXPECT_EQ(f.step, 2);
    ExpectTicksOnScale(f, 22);
    EXPECT_EQ(Labels(f), (std::vector<int>{26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46}));
    EXPECT_EQ(f.drawing.marks.back().value, 47);  // 331 pixels up; 48 would stand at 346
    EXPECT_EQ(f.drawing.marks.back().tick.y1, 24);
    EXPECT_EQ(f.drawing.baselineLabel.text, "  25");
    for (int c : {6, 29}) {
        EXPECT_EQ(f.drawing.Top(c), 24) << c;
        EXPECT_TRUE(f.drawing.bars[static_cast<std::size_t>(c)]->guide.has_value()) << c;
    }
    EXPECT_EQ(f.drawing.Top(31), 356);
    EXPECT_FALSE(f.drawing.bars[31]->guide.has_value());
    for (int c = 1; c <= kDeckSize; ++c) {
        const int height = (f.counts[static_cast<std::size_t>(c)] - 25) * 331 / 22;
        EXPECT_EQ(f.drawing.Top(c), height == 0 ? 356 : 355 - height) << c;
    }
    EXPECT_EQ(f.toText.text, "Wednesday February 26, 1997   (387 Draws)");
}

TEST(FrequencyChart, EveryCountEqualShowsStubsOnAOneCountScale) {
    // 104 draws deal 520 cards, ten full turns of the deck. Stopping after draw 52 or 104 leaves
    // each card on 5 or 10.
    const DrawRecord record(HistoryFromArchive(CyclingArchive(104)));
    const std::pair<int, const char*> cases[] = {{51, "   5"}, {103, "  10"}};
    for (auto [last, label] : cases) {
        SCOPED_TRACE(last);
        const FrequencyChartFigures f = FrequencyChart(record, last);
        const int each = (last + 1) * 5 / 52;
        EXPECT_EQ(f.highest, each);
        EXPECT_EQ(f.lowest, each);
        EXPECT_DOUBLE_EQ(f.scale, 331.0);
        EXPECT_EQ(f.step, 1);
        ASSERT_EQ(f.drawing.marks.size(), 1u);
        // A range of 0 is scaled as if it were 1, so there is no division by zero; the single tick
        // names a count that no card has reached.
        EXPECT_EQ(f.drawing.marks[0].value, each + 1);
        EXPECT_EQ(f.drawing.marks[0].tick.y1, 24);
        EXPECT_TRUE(f.drawing.marks[0].label.has_value());
        EXPECT_EQ(f.drawing.baselineLabel.text, label);
        for (int c = 1; c <= kDeckSize; ++c) {
            EXPECT_EQ(f.drawing.Top(c), 356) << c;
            EXPECT_FALSE(f.drawing.bars[static_cast<std::size_t>(c)]->guide.has_value()) << c;
        }
    }
}

struct FloorCase {
    int draws;  // the range between the highest and the lowest count
    double scale;
    int step;
    // True when the height at the floored scale exceeds 331 pixels and is cut back to that.
    bool clamped;
};

TEST(FrequencyChart, TheScaleFloorNeverCarriesABarAboveTheChart) {
    const FloorCase cases[] = {
        {3310, 0.1, 161, false},  // exactly 0.1: the whole chart
        {3311, 0.1, 161, false},  // floored, 331.1 pixels truncated
        {3320, 0.1, 161, true},   // 332 pixels would pass the top
        {6000, 0.1, 161, true},
    };
    for (const FloorCase& fc : cases) {
        SCOPED_TRACE(fc.draws);
        const DrawRecord record(HistoryFromArchive(OneCardLeads(fc.draws)));
        const FrequencyChartFigures f = FrequencyChart(record, fc.draws - 1);
        EXPECT_EQ(f.counts[1], fc.draws);
        EXPECT_EQ(f.lowest, 0);
        EXPECT_DOUBLE_EQ(f.scale, fc.scale);
        EXPECT_EQ(f.step, fc.step);
        // The leader fills the chart, 331 pixels, and stops at its top.
        EXPECT_EQ(f.drawing.bars[1]->bar, (Segment{55, 355, 55, 24}));
        EXPECT_EQ(f.clamped[1], fc.clamped);
        for (int c = 2; c <= kDeckSize; ++c) EXPECT_FALSE(f.clamped[static_cast<std::size_t>(c)]);
        for (int c = 1; c <= kDeckSize; ++c) {
            EXPECT_GE(f.drawing.Top(c), kArchiveChartBarTop) << c;
        }
        ExpectTicksOnScale(f, fc.draws);
        // The ticks end at the same height whatever the leader's count: k = 3349 truncates to 334
        // pixels, and 3350 would reach the limit of 335.
        EXPECT_EQ(f.drawing.marks.back().tick.y1, 355 - 334);
        // Labelled ticks stand 16.1 pixels apart, at least 16 once truncated.
        int lastLabelled = 1000;
        for (const ScaleMark& m : f.drawing.marks) {
            if (!m.label) continue;
            // Truncation makes the gaps 16 or 17: k = 161 and 322 stand 16 and 32 pixels up, k =
            // 1449 and 1610 stand 144 and 161 up. The start value of 1000 lets the first label
            // pass.
            EXPECT_GE(lastLabelled - m.tick.y1, 16);
            lastLabelled = m.tick.y1;
        }
    }
}

}  // namespace
}  // namespace tarvex
