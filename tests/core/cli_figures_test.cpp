// The figure commands of tarvex-cli on the built-in record: every row against the figure the
// screen shows, and the command lines they refuse.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/analyses/conjunction.h"
#include "core/analyses/overdue.h"
#include "core/analyses/skipping.h"
#include "core/archive/frequency_chart.h"
#include "core/archive/trend_graph.h"
#include "core/history/draw_history.h"
#include "core/history/record_csv.h"

namespace tarvex {
namespace {

// Cards are numbered suit by suit from the 2 up to the ace: Clubs 1..13, Spades 14..26, Diamonds
// 27..39, Hearts 40..52. The Spades Q is therefore 14 + 10 = 24 and the Hearts 7 is 40 + 5 = 45. A
// wrong number here would point an expected figure at another card's row.
constexpr int kClubs2 = 1, kClubs7 = 6, kClubsA = 13, kSpadesQ = 24;
constexpr int kDiamonds4 = 29, kDiamonds6 = 31, kDiamonds8 = 33, kDiamondsT = 35;
constexpr int kDiamondsQ = 37, kHearts7 = 45;
// Archive indexes start at 0, so a newest draw of 386 means 387 draws. It is also the top of the
// range that --upto and --from accept.
constexpr int kNewest = 386;

// Built on the first call and then shared, so the tests compare the command's rows with figures
// computed from one record. Callers get it const, which keeps one test from changing what another
// sees.
const DrawRecord& Builtin() {
    static const DrawRecord record(BuiltinHistory());
    return record;
}

using Row = std::vector<std::string>;

// The header is kept apart so that rows start at the first data row: in a card-by-card table, card
// c is at rows[c - 1]. A refused command line leaves header and rows empty and its reason in err.
struct Table {
    int status = 0;
    std::string err;
    Row header;
    std::vector<Row> rows;
};

// The output split into rows and fields; none of these commands writes a quoted field.
Table RunTable(const std::vector<std::string>& args) {
    // Separate streams let a test tell rows from messages. The status is stored and not checked
    // here, so a caller that cares about it has to look at it.
    std::ostringstream out, err;
    Table t;
    t.status = RunCli(args, out, err);
    t.err = err.str();
    std::istringstream in(out.str());
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        // The rows end in CRLF and getline removes only the line feed, so the carriage return must
        // still be there. If it is missing the test fails, but the line is still split, so the
        // later checks can report as well.
        EXPECT_TRUE(line.ends_with('\r')) << line;
        if (line.ends_with('\r')) line.pop_back();
        Row fields;
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, ',')) fields.push_back(cell);
        // getline yields no field after a trailing comma: "a,b," would give two fields instead of
        // three. Adding the empty one keeps the field count comparable with the header's.
        if (line.ends_with(',')) fields.emplace_back();
        if (first) {
            t.header = fields;
            first = false;
        } else {
            t.rows.push_back(fields);
        }
    }
    return t;
}

std::string Card(int c) { return std::to_string(c); }

// Checks only the shape of each table, that is its status, its column names and its row count. The
// figures inside are left to the tests below.
TEST(CliFigures, HeadersAndRowCounts) {
    // The row counts follow from the command and not from how much it finds: 5 periods, 52 cards
    // even where a count is zero, and 100 gaps for a short period as for the longest one. For
    // trend the count is 387 less --from, so 100 gives 287 and 386 gives 1.
    const struct {
        std::vector<std::string> args;
        Row header;
        std::size_t rows;
    } cases[] = {
        {{"regression", "--card", "1"},
         {"period", "factor", "correlation", "percent", "frequency"},
         5},
        {{"conjunction", "--card", "1", "--period", "1"}, {"card", "name", "count"}, 52},
        {{"overdue"}, {"card", "name", "rating", "grade"}, 52},
        {{"skipping", "--card", "1", "--period", "6"}, {"gap", "count"}, 100},
        {{"skipping", "--card", "52", "--period", "5"}, {"gap", "count"}, 100},
        {{"chart", "--upto", "386"}, {"card", "name", "count"}, 52},
        {{"chart", "--upto", "0"}, {"card", "name", "count"}, 52},
        {{"trend", "--card", "1", "--from", "0"}, {"index", "drawn", "row"}, 387},
        {{"trend", "--card", "24", "--from", "386"}, {"index", "drawn", "row"}, 1},
        {{"trend", "--card", "24", "--from", "100"}, {"index", "drawn", "row"}, 287},
    };
    for (const auto& k : cases) {
        const Table t = RunTable(k.args);
        const std::string what = k.args[0] + " " + std::to_string(k.args.size());
        EXPECT_EQ(t.status, kCliSuccess) << what << ": " << t.err;
        // A command that succeeds must also be silent on the error stream; a stray warning fails
        // here.
        EXPECT_EQ(t.err, "") << what;
        EXPECT_EQ(t.header, k.header) << what;
        EXPECT_EQ(t.rows.size(), k.rows) << what;
        for (const Row& r : t.rows) EXPECT_EQ(r.size(), k.header.size()) << what;
    }
}

// The rows a card-by-card command writes name the cards 1..52 in order.
void ExpectCardsInOrder(const Table& t) {
    // The count is asserted before the loop because the loop indexes rows by card number. ASSERT
    // needs a function that returns void, which is why this helper returns nothing.
    ASSERT_EQ(t.rows.size(), static_cast<std::size_t>(kDeckSize));
    for (int c = 1; c <= kDeckSize; ++c) {
        EXPECT_EQ(t.rows[c - 1][0], Card(c));
        EXPECT_EQ(t.rows[c - 1][1], CardName(c));
    }
}

TEST(CliFigures, RegressionGivesTheScreensTextsWithoutPaddingOrBrackets) {
    // The columns can be checked against each other. The percent is the squared correlation times
    // 100: 0.0361 squared is 0.00130, shown as 0.130. The frequency of the Clubs 2 is its draws
    // over the draws of the period: 20 of 208 is 9.62, 9 of 104 is 8.65, and 2 of 12 is 16.67.
    const struct {
        int card;
        std::vector<Row> rows;  // the periods named, in order
    } cases[] = {
        {kClubs2,
         {{"1", "-0.18", "-0.0361", "0.130", "9.62"},
          {"2", "-0.24", "-0.0256", "0.066", "8.65"},
          {"3", "1.79", "0.1010", "1.020", "7.69"},
          {"4", "2.39", "0.0562", "0.316", "11.54"},
          {"5", "-41.96", "-0.3887", "15.105", "16.67"}}},
        // None of the newest 26 draws holds the Hearts 7: no correlation.
        {kHearts7,
         {{"4", "0.00", "--.---", "--.---", "0.00"}, {"5", "0.00", "--.---", "--.---", "0.00"}}},
    };
    for (const auto& k : cases) {
        const Table t = RunTable({"regression", "--card", Card(k.card)});
        ASSERT_EQ(t.rows.size(), static_cast<std::size_t>(kPeriods)) << k.card;
        for (int p = 1; p <= kPeriods; ++p) EXPECT_EQ(t.rows[p - 1][0], std::to_string(p));
        for (const Row& expected : k.rows) {
            // The first field of an expected row is its period and also picks the row: "4" is
            // compared with rows[3]. This lets a case name just some of the periods, as the Hearts
            // 7 does. Whole rows are compared as text, so padding or brackets around a figure
            // would fail.
            EXPECT_EQ(t.rows[std::stoul(expected[0]) - 1], expected) << CardName(k.card);
        }
    }
}

TEST(CliFigures, ConjunctionCountsSharedDrawsAndTheTestedCardsDrawn) {
    // The leading 0 fills the place of a period 0 that does not exist, so that drawn[p] can be
    // read with the period itself.
    const int drawn[] = {0, 20, 9, 4, 3, 2};  // Clubs 2, periods 1..5
    for (int p = 1; p <= kPeriods; ++p) {
        const Table t =
            RunTable({"conjunction", "--card", Card(kClubs2), "--period", std::to_string(p)});
        ExpectCardsInOrder(t);
        // The library's figures are the reference for the other 51 cards. The tested card's own
        // row is held against the fixed numbers above, since it shows the draws of that card and
        // not a pairing.
        const ConjunctionFigures f = Conjunction(Builtin().Window(), kClubs2, p);
        EXPECT_EQ(t.rows[kClubs2 - 1][2], std::to_string(drawn[p])) << p;
        int others = 0;
        for (int c = 1; c <= kDeckSize; ++c) {
            if (c == kClubs2) continue;
            EXPECT_EQ(t.rows[c - 1][2], std::to_string(f.counts[c])) << p << " " << c;
            others += std::stoi(t.rows[c - 1][2]);
        }
        // Each draw that holds the Clubs 2 brings four other cards, so the other rows must add up
        // to four times its draws: 4 * 20 = 80 in period 1 and 4 * 2 = 8 in period 5. This catches
        // a draw that is missed or counted twice, even if the command and the library agree.
        EXPECT_EQ(others, (kCardsPerDraw - 1) * drawn[p]) << p;
    }
    // Over two years the Diamonds 8 and Diamonds Q were drawn with the Clubs 2 most often.
    const Table t = RunTable({"conjunction", "--card", "1", "--period", "1"});
    EXPECT_EQ(t.rows[kDiamonds8 - 1], (Row{"33", "Diamonds 8", "6"}));
    EXPECT_EQ(t.rows[kDiamondsQ - 1], (Row{"37", "Diamonds Q", "6"}));
}

// `text` has exactly `decimals` digits after its point.
bool HasDecimals(const std::string& text, std::size_t decimals) {
    // A text without a point has no decimals to count and gives false. For "3.5481" the point is
    // at 1 and the size is 6, so 6 - 1 - 1 = 4 digits follow.
    const std::size_t point = text.find('.');
    return point != std::string::npos && text.size() - point - 1 == decimals;
}

TEST(CliFigures, OverdueRatingsAfterTheShiftAndGradesAsReadOnTheChart) {
    const Table t = RunTable({"overdue"});
    ExpectCardsInOrder(t);
    const OverdueFigures f = Overdue(Builtin().Window());
    // Card numbers start at 1, so 0 stands for "not found yet".
    int mostOverdue = 0, hottest = 0;
    for (int c = 1; c <= kDeckSize; ++c) {
        const Row& r = t.rows[c - 1];
        EXPECT_TRUE(HasDecimals(r[2], 4)) << r[2];
        EXPECT_TRUE(HasDecimals(r[3], 1)) << r[3];
        // The tolerance is half a unit of the fourth decimal, which is as far as rounding can move
        // the printed rating.
        EXPECT_NEAR(std::stod(r[2]), f.rating[c], 0.00005) << CardName(c);
        // The printed grade is turned back into pixels to compare it with the bar. Half a tenth of
        // a grade is the rounding allowed, scaled by the same number of pixels.
        EXPECT_NEAR(std::stod(r[3]) * kOverduePixelsPerGrade, f.barHeight[c],
                    0.05 * kOverduePixelsPerGrade)
            << CardName(c);
        // The extremes are looked up in the ratings before the shift, while the table shows those
        // after it. If several cards share an extreme, the last one is used.
        if (f.rawRating[c] == f.highest) mostOverdue = c;
        if (f.rawRating[c] == f.lowest) hottest = c;
    }
    // 369/104 after the shift: a bar of 328 pixels, 9.9 on the scale; the hottest card stands at 0.
    ASSERT_NE(mostOverdue, 0);
    // Both must have been found before the lines below use them, because a 0 would index the row
    // before the first.
    ASSERT_NE(hottest, 0);
    // 369 / 104 is 3.54808, which rounds to 3.5481 at four decimals.
    EXPECT_EQ(t.rows[mostOverdue - 1][2], "3.5481");
    EXPECT_EQ(t.rows[mostOverdue - 1][3], "9.9");
    EXPECT_EQ(t.rows[hottest - 1][2], "0.0000");
    EXPECT_EQ(t.rows[hottest - 1][3], "0.0");
}

TEST(CliFigures, SkippingGivesEveryGapCountOfTheTable) {
    const std::span<const Draw> archive = Builtin().History().archive;
    // The counts over the whole archive do not depend on the period, so they are computed once,
    // ahead of the 52 * 6 command lines run below.
    const FrequencyChartFigures all = FrequencyChart(Builtin(), kNewest);
    for (int c = 1; c <= kDeckSize; ++c) {
        for (int p = 1; p <= kAllDrawsPeriod; ++p) {
            const Table t =
                RunTable({"skipping", "--card", Card(c), "--period", std::to_string(p)});
            ASSERT_EQ(t.rows.size(), static_cast<std::size_t>(kGapCells));
            const GapCounts gaps = SkippingGaps(archive, c, p);
            int total = 0;
            for (int g = 0; g < kGapCells; ++g) {
                // The row number is the gap itself, so gaps that never occurred must be written
                // too, with a count of 0; leaving one out would shift the rows after it.
                EXPECT_EQ(t.rows[g], (Row{std::to_string(g), std::to_string(gaps[g])}))
                    << CardName(c) << " period " << p;
                total += gaps[g];
            }
            // Since the first draw every draw of the card ends a gap, and the draws since its
            // last one make one more unless it is in the newest draw.
            if (p == kAllDrawsPeriod) {
                // The Spades Q is in draw 386, so its gaps add up to exactly its number of draws.
                // A card absent from that draw has one open gap more.
                const int closing = DrawHas(archive[kNewest], c) ? 0 : 1;
                EXPECT_EQ(total, all.counts[c] + closing) << CardName(c);
            }
        }
    }
}

TEST(CliFigures, ChartCountsEveryDrawUpToThePickedOne) {
    // The highest and lowest counts are fixed numbers, so the test does not rest on FrequencyChart
    // alone. An empty loCards means the list is not compared: after the first draw, 47 cards share
    // the lowest count of 0.
    const struct {
        int upto;
        int hi;
        std::vector<int> hiCards;
        int lo;
        std::vector<int> loCards;
    } cases[] = {
        {0, 1, {13, 33, 40, 46, 52}, 0, {}},  // the first draw alone
        {51, 10, {kClubsA}, 1, {kDiamondsT}},
        {kNewest, 47, {kClubs7, kDiamonds4}, 25, {kDiamonds6}},
    };
    for (const auto& k : cases) {
        const Table t = RunTable({"chart", "--upto", std::to_string(k.upto)});
        ExpectCardsInOrder(t);
        const FrequencyChartFigures f = FrequencyChart(Builtin(), k.upto);
        std::vector<int> counts, hiCards, loCards;
        for (const Row& r : t.rows) counts.push_back(std::stoi(r[2]));
        for (int c = 1; c <= kDeckSize; ++c) {
            // The counts read from the rows start at 0 for card 1, while the library's array is
            // indexed by the card number.
            EXPECT_EQ(counts[c - 1], f.counts[c]) << k.upto << " " << CardName(c);
            if (counts[c - 1] == k.hi) hiCards.push_back(c);
            if (counts[c - 1] == k.lo) loCards.push_back(c);
        }
        EXPECT_EQ(*std::max_element(counts.begin(), counts.end()), k.hi) << k.upto;
        EXPECT_EQ(*std::min_element(counts.begin(), counts.end()), k.lo) << k.upto;
        EXPECT_EQ(hiCards, k.hiCards) << k.upto;
        if (!k.loCards.empty()) {
            EXPECT_EQ(loCards, k.loCards) << k.upto;
        }
        int total = 0;
        for (int n : counts) total += n;
        // The picked draw is itself included, hence the + 1: --upto 0 covers one draw and 5 cards,
        // 51 covers 52 draws and 260 cards, and 386 covers 387 draws and 1935 cards.
        EXPECT_EQ(total, kCardsPerDraw * (k.upto + 1)) << k.upto;
    }
}

TEST(CliFigures, TrendGivesEveryPointOfTheLine) {
    // For the Spades Q the line begins at a draw that holds the card: 220 - 9.4 = 210.6, truncated
    // to 210. The 220 is also where the first case starts, since one pixel down brings it to 221.
    // The last case has no fixed rows and is compared with TrendGraph only.
    const struct {
        int card;
        int from;
        std::vector<Row> firstRows;
    } cases[] = {
        // Down a pixel for each of the first two draws, then ten up: 222 - 9.4 truncated.
        {kClubs2, 0, {{"0", "0", "221"}, {"1", "0", "222"}, {"2", "1", "212"}}},
        {kSpadesQ, kNewest, {{"386", "1", "210"}}},
        {52, 100, {}},
    };
    for (const auto& k : cases) {
        const Table t =
            RunTable({"trend", "--card", Card(k.card), "--from", std::to_string(k.from)});
        const TrendGraphFigures g = TrendGraph(Builtin(), k.from, k.card);
        ASSERT_EQ(t.rows.size(), g.points.size()) << k.from;
        // The length is also checked against the archive, so a command and a library that both
        // returned too few points would still fail.
        ASSERT_EQ(t.rows.size(), static_cast<std::size_t>(kNewest + 1 - k.from));
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            // The points count from 0 but the index column keeps the archive's numbers: with
            // --from 100, row 3 must show draw 103.
            const int index = k.from + static_cast<int>(i);
            const Draw& draw = Builtin().ArchiveDraw(index);
            EXPECT_EQ(t.rows[i], (Row{std::to_string(index), DrawHas(draw, k.card) ? "1" : "0",
                                      std::to_string(g.points[i].y)}))
                << index;
        }
        for (std::size_t i = 0; i < k.firstRows.size(); ++i) {
            EXPECT_EQ(t.rows[i], k.firstRows[i]) << k.from;
        }
    }
}

TEST(CliFigures, HelpNamesEachCommandsOptions) {
    // Only pieces of the help are looked for, so its wording and layout may change as long as the
    // options and their ranges stay named. Help must succeed although the options these commands
    // require are absent.
    const struct {
        std::string command;
        std::vector<std::string> shown;
    } cases[] = {
        {"regression", {"--card", "1..52"}},
        {"conjunction", {"--card", "--period", "1..5"}},
        {"overdue", {"card,name,rating,grade"}},
        {"skipping", {"--card", "--period", "1..6"}},
        {"chart", {"--upto"}},
        {"trend", {"--card", "--from", "600"}},
    };
    for (const auto& k : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(RunCli({k.command, "--help"}, out, err), kCliSuccess) << k.command;
        for (const std::string& text : k.shown) {
            EXPECT_NE(out.str().find(text), std::string::npos) << k.command << ": " << text;
        }
    }
}

TEST(CliFigures, BadCommandLinesAreRefusedBeforeAnyRow) {
    // The ranges belong to the command: period 6 is refused by conjunction and accepted by
    // skipping. Repeating an option is refused even with the same value. For --upto, "-1" has to
    // arrive as a bad value and not as an unknown option.
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"regression"}, "--card is required"},
        {{"regression", "--card", "0"}, "bad card \"0\": expected a whole number 1..52"},
        {{"regression", "--card", "53"}, "bad card \"53\""},
        {{"regression", "--card", "1", "--card", "2"}, "--card given more than once"},
        {{"regression", "--card", "1", "--period", "1"}, "unexpected argument \"--period\""},
        {{"regression", "1"}, "unexpected argument \"1\""},
        {{"conjunction", "--card", "1"}, "--period is required"},
        {{"conjunction", "--period", "1"}, "--card is required"},
        {{"conjunction", "--card", "1", "--period", "6"},
         "bad period \"6\": expected a whole number 1..5"},
        {{"conjunction", "--card", "1", "--period", "1", "--period", "1"},
         "--period given more than once"},
        {{"conjunction", "--card", "+1", "--period", "1"}, "bad card \"+1\""},
        {{"overdue", "1"}, "unexpected argument \"1\""},
        {{"overdue", "--card", "1"}, "unexpected argument \"--card\""},
        {{"skipping", "--period", "6"}, "--card is required"},
        {{"skipping", "--card", "1"}, "--period is required"},
        {{"skipping", "--card", "1", "--period", "0"}, "bad period \"0\""},
        {{"skipping", "--card", "1", "--period", "7"},
         "bad period \"7\": expected a whole number 1..6"},
        {{"skipping", "--card", "1", "--card", "1", "--period", "6"}, "more than once"},
        {{"chart"}, "--upto is required"},
        {{"chart", "--upto", "387"}, "bad upto \"387\": expected a whole number 0..386"},
        {{"chart", "--upto", "-1"}, "bad upto \"-1\""},
        {{"chart", "--upto", "1", "--upto", "2"}, "--upto given more than once"},
        {{"trend", "--card", "1"}, "--from is required"},
        {{"trend", "--from", "0"}, "--card is required"},
        {{"trend", "--card", "1", "--from", "387"},
         "bad from \"387\": expected a whole number 0..386"},
        {{"trend", "--card", "x", "--from", "0"}, "bad card \"x\""},
        {{"trend", "--card", "1", "--from", "0", "--from", "0"}, "--from given more than once"},
    };
    for (const auto& k : cases) {
        std::ostringstream out, err;
        // A refusal has to come before any output, so a script that reads the rows never gets part
        // of a table from a mistyped line. The reason is matched as a part of the message, which
        // must be a single line.
        EXPECT_EQ(RunCli(k.args, out, err), kCliUsageError) << k.reason;
        EXPECT_EQ(out.str(), "") << k.reason;
        const std::string message = err.str();
        EXPECT_EQ(message.rfind("tarvex-cli: ", 0), 0u) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_NE(message.find(k.reason), std::string::npos)
            << "wanted " << k.reason << " in " << message;
    }
}

}  // namespace
}  // namespace tarvex
