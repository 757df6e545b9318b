// tarvex-cli's chance figures on the built-in record against a reference worked out with SciPy and
// NumPy (tests/chance_reference/make_reference.py, which made the files beside it): every printed
// decimal agrees, the p of the shuffling tests within the error of both simulations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/analyses/chance.h"

namespace tarvex {
namespace {

using Row = std::vector<std::string>;

// Quotes only switch the meaning of a comma and are dropped from the field: a,"b, c",d gives three
// fields, the second being b, c. A carriage return is dropped too, so lines that std::getline cut
// from CRLF text need no trimming.
Row SplitCsv(const std::string& line) {
    Row fields;
    std::string field;
    bool quoted = false;
    for (char ch : line) {
        if (ch == '"') {
            quoted = !quoted;
        } else if (ch == ',' && !quoted) {
            fields.push_back(field);
            field.clear();
        } else if (ch != '\r') {
            field += ch;
        }
    }
    // No comma follows the last field, so it is stored here; an empty line therefore gives one
    // empty field, not none.
    fields.push_back(field);
    return fields;
}

// The rows of a reference file, each by its header's names.
std::vector<std::map<std::string, std::string>> Reference(const std::string& name) {
    std::ifstream in(std::string(TARVEX_CHANCE_REFERENCE_DIR) + "/" + name);
    EXPECT_TRUE(in) << name;
    std::string line;
    std::getline(in, line);
    const Row header = SplitCsv(line);
    std::vector<std::map<std::string, std::string>> rows;
    while (std::getline(in, line)) {
        const Row fields = SplitCsv(line);
        EXPECT_EQ(fields.size(), header.size()) << name << ": " << line;
        std::map<std::string, std::string> row;
        // A row of the wrong width has already failed the check above; stopping at the shorter of
        // the two keeps the indexing in range. A column left out this way makes at() throw in the
        // test that asks for it.
        for (std::size_t i = 0; i < header.size() && i < fields.size(); ++i) {
            row[header[i]] = fields[i];
        }
        rows.push_back(row);
    }
    // The tests loop over these rows, and some have no other check on their number, so an empty
    // file would let them pass without comparing anything.
    EXPECT_FALSE(rows.empty()) << name;
    return rows;
}

// Runs the command inside the test process and splits what it wrote to `out`; row 0 is the header.
// A failed run is reported with the text from `err`, and whatever was printed is still returned,
// so callers check the row count before indexing.
std::vector<Row> CliRows(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCli(args, out, err), kCliSuccess) << args[0] << ": " << err.str();
    std::vector<Row> rows;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) rows.push_back(SplitCsv(line));
    return rows;
}

// The printed text is the reference rounded to `decimals`; either neighbour is right when the
// reference lies on the boundary between them, as far as its 12 digits tell.
::testing::AssertionResult Agrees(const std::string& text, const std::string& reference,
                                  int decimals) {
    const double value = std::stod(reference);
    char rounded[64];
    std::snprintf(rounded, sizeof rounded, "%.*f", decimals, value);
    if (text == rounded) return ::testing::AssertionSuccess();
    // With two decimals a reference of 0.125 scales to 12.5, whose fraction is one half, so both
    // 0.12 and 0.13 pass. The tolerance grows with the scaled value, because the reference carries
    // a fixed number of digits, not of decimals.
    const double scaled = value * std::pow(10.0, decimals);
    const bool onBoundary =
        std::abs(scaled - std::floor(scaled) - 0.5) < 1e-9 * std::max(1.0, std::abs(scaled));
    // One unit of the last decimal is the limit: for 0.125, a printed 0.14 is 0.015 away and still
    // fails.
    if (onBoundary && std::abs(std::stod(text) - value) <= std::pow(10.0, -decimals)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << text << " printed, " << reference << " in the reference";
}

TEST(ChanceReference, CardAndCompanionPAndTheirHolmAdjustment) {
    std::map<std::pair<std::string, std::string>, std::vector<std::map<std::string, std::string>>>
        byTable;
    // Rows keep their file order within a group, and they are compared with the printed rows by
    // position, so the reference has to list the cards in the order the command prints them.
    for (const auto& r : Reference("chance.csv"))
        byTable[{r.at("period"), r.at("tested")}].push_back(r);
    // The fixed number of groups makes the test fail if the reference loses a whole period or
    // tested card, which the loop below could not notice.
    ASSERT_EQ(byTable.size(), 18u);
    for (const auto& [key, reference] : byTable) {
        const auto& [period, tested] = key;
        std::vector<std::string> args = {"chance", "--period", period};
        // A tested card of 0 stands for the table of all cards, which the command prints when
        // --card is absent.
        if (tested != "0") args.insert(args.end(), {"--card", tested});
        const std::vector<Row> rows = CliRows(args);
        // One row more than the reference, for the header. This has to stop the test on a
        // mismatch, since rows[i + 1] is read below.
        ASSERT_EQ(rows.size(), reference.size() + 1) << period << " " << tested;
        EXPECT_EQ(rows[0], (Row{"card", "name", "count", "expected", "p", "adjusted"}));
        for (std::size_t i = 0; i < reference.size(); ++i) {
            const Row& row = rows[i + 1];
            ASSERT_EQ(row.size(), 6u);
            EXPECT_EQ(row[0], reference[i].at("card"));
            EXPECT_TRUE(Agrees(row[4], reference[i].at("p"), 4))
                << period << " " << tested << " " << row[0];
            EXPECT_TRUE(Agrees(row[5], reference[i].at("adjusted"), 4))
                << period << " " << tested << " " << row[0];
        }
    }
}

TEST(ChanceReference, WholeStatisticAndBothTails) {
    for (const auto& r : Reference("whole.csv")) {
        const std::vector<Row> rows = CliRows({"chance", "--period", r.at("period"), "--whole"});
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], (Row{"draws", "statistic", "df", "p", "p_even"}));
        EXPECT_TRUE(Agrees(rows[1][1], r.at("statistic"), 3)) << r.at("period");
        EXPECT_TRUE(Agrees(rows[1][3], r.at("p"), 4)) << r.at("period");
        EXPECT_TRUE(Agrees(rows[1][4], r.at("p_even"), 4)) << r.at("period");
    }
}

TEST(ChanceReference, CardsAsFarOffAmongTheFiftyTwo) {
    for (const auto& r : Reference("cards_below.csv")) {
        const double level = std::stod(r.at("level"));
        const int draws = std::stoi(r.at("draws"));
        // This calls the core function directly, so the full double is compared within 1e-9
        // instead of a rounded text through Agrees.
        EXPECT_NEAR(CardsBelow(level, draws, 5, 52, kDeckSize), std::stod(r.at("cards")), 1e-9)
            << level << " " << draws;
    }
}

TEST(ChanceReference, RandomnessTests) {
    std::map<std::pair<std::string, std::string>, std::vector<std::map<std::string, std::string>>>
        byRun;
    for (const auto& r : Reference("randomness.csv"))
        byRun[{r.at("period"), r.at("blocks")}].push_back(r);
    ASSERT_EQ(byRun.size(), 10u);
    for (const auto& [key, reference] : byRun) {
        const auto& [period, blocks] = key;
        const std::vector<Row> rows =
            CliRows({"randomness", "--period", period, "--blocks", blocks});
        ASSERT_EQ(rows.size(), reference.size() + 1) << period << " " << blocks;
        EXPECT_EQ(rows[0], (Row{"test", "statistic", "df", "p"}));
        for (std::size_t i = 0; i < reference.size(); ++i) {
            const auto& want = reference[i];
            const Row& row = rows[i + 1];
            const std::string where = period + " " + blocks + " " + want.at("test");
            ASSERT_EQ(row.size(), 4u) << where;
            EXPECT_EQ(row[0], want.at("test")) << where;
            EXPECT_TRUE(Agrees(row[1], want.at("statistic"), 3)) << where;
            // Compared as text, so a test without degrees of freedom must have an empty field on
            // both sides.
            EXPECT_EQ(row[2], want.at("df")) << where;
            // No number of shuffles means that the p was not simulated, so it must agree to the
            // printed decimals.
            if (want.at("shuffles").empty()) {
                EXPECT_TRUE(Agrees(row[3], want.at("p"), 4)) << where;
                continue;
            }
            // Two simulations of the same p: 10,000 shufflings here, theirs in the reference.
            const double p = std::stod(want.at("p"));
            // The standard error of the difference between two independent proportions: their
            // variances p(1 - p)/n add up. For p = 0.5 and 10,000 shuffles on both sides it is
            // sqrt(0.25 * 0.0002), about 0.0071.
            const double error =
                std::sqrt(p * (1 - p) * (1.0 / 10000 + 1.0 / std::stod(want.at("shuffles"))));
            // Four standard errors, about 0.029 in that example with the 0.001 added. The added
            // part leaves room for the rounding to four decimals and keeps the tolerance above
            // zero when p is 0 or 1.
            EXPECT_NEAR(std::stod(row[3]), p, 4 * error + 0.001) << where;
        }
    }
}

TEST(ChanceReference, BacktestOfEveryRule) {
    std::map<std::string, std::vector<std::map<std::string, std::string>>> byWindow;
    for (const auto& r : Reference("backtest.csv")) byWindow[r.at("window")].push_back(r);
    // The p for each window and number of hits, used for the random rule, which has no row of its
    // own in backtest.csv.
    std::map<std::pair<std::string, std::string>, std::string> law;
    for (const auto& r : Reference("backtest_law.csv"))
        law[{r.at("window"), r.at("hits")}] = r.at("p");
    ASSERT_EQ(byWindow.size(), 5u);
    for (const auto& [window, reference] : byWindow) {
        const std::vector<Row> rows = CliRows({"backtest", "--window", window});
        ASSERT_EQ(rows.size(), reference.size() + 2) << window;  // and the random rule
        EXPECT_EQ(rows[0], (Row{"rule", "draws", "hits", "expected", "p"}));
        for (std::size_t i = 0; i < reference.size(); ++i) {
            const auto& want = reference[i];
            const Row& row = rows[i + 1];
            const std::string where = window + " " + want.at("rule");
            EXPECT_EQ(row[0], want.at("rule")) << where;
            EXPECT_EQ(row[1], want.at("draws")) << where;
            EXPECT_EQ(row[2], want.at("hits")) << where;
            EXPECT_TRUE(Agrees(row[3], want.at("expected"), 2)) << where;
            EXPECT_TRUE(Agrees(row[4], want.at("p"), 4)) << where;
        }
        const Row& random = rows.back();
        EXPECT_EQ(random[0], "random");
        // The hits of the random rule are taken from the output as they come; only the p printed
        // beside them is checked. Testing for the key first reports a missing entry with its
        // window and hits, where at() would throw.
        ASSERT_EQ(law.count({window, random[2]}), 1u) << window << " " << random[2];
        EXPECT_TRUE(Agrees(random[4], law.at({window, random[2]}), 4)) << window;
    }
}

TEST(ChanceReference, TicketTotals) {
    // A ticket contains commas, so its field must be quoted in the reference for SplitCsv to hand
    // it on whole as one argument.
    for (const auto& r : Reference("check_total.csv")) {
        const std::vector<Row> rows =
            CliRows({"check", r.at("ticket"), "--period", r.at("period"), "--total"});
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], (Row{"draws", "matches", "expected", "p"}));
        const std::string where = r.at("ticket") + " " + r.at("period");
        EXPECT_EQ(rows[1][0], r.at("draws")) << where;
        EXPECT_EQ(rows[1][1], r.at("matches")) << where;
        EXPECT_TRUE(Agrees(rows[1][2], r.at("expected"), 2)) << where;
        EXPECT_TRUE(Agrees(rows[1][3], r.at("p"), 4)) << where;
    }
}

}  // namespace
}  // namespace tarvex
