// tarvex-cli's chance and check commands on the built-in record: the rows as the core figures
// give them, and the command lines they refuse. tests/check_cli_chance.py checks every figure
// against exact fractions of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace tarvex {
namespace {

// What one run left behind: the value RunCli returned and the text of its two streams, kept apart
// so that a test can require one of them to be empty.
struct Output {
    int status = 0;
    std::string out, err;
};

// Each call has its own streams, so a case sees nothing of the runs before it.
Output RunCommand(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Output o;
    o.status = RunCli(args, out, err);
    o.out = out.str();
    o.err = err.str();
    return o;
}

// Splits at CRLF only, so a line ended by a bare LF stays joined to the next one and the count
// comes out wrong. Text after the last CRLF is not returned but fails the check at the end:
// "a\r\nb" leaves start at 3 while the size is 4.
std::vector<std::string> Lines(const std::string& csv) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The condition both finds the next CRLF and stores its place in `end`; the step then skips
    // its two characters. An empty line comes back as an empty string.
    for (std::size_t end; (end = csv.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(csv.substr(start, end - start));
    }
    EXPECT_EQ(start, csv.size()) << "output not ended by CRLF";
    return lines;
}

TEST(CliChance, RowsOfEachForm) {
    // The expected figures can be worked out by hand. A card is expected in 5/52 of the draws: 12
    // draws give 60/52 = 1.15. The backtest rows count the draws left after the first window: 387
    // - 12 = 375, with 375 * 25/52 = 180.29 hits expected, as two sets of five cards share 25/52
    // of a card on average.
    const struct {
        std::vector<std::string> args;
        // Counts the header too: 53 is 52 cards and the header, 52 the companions without the
        // tested card, 13 the twelve draws of period 5, and 7 the numbers of matches from 0 to 5
        // or the six backtest rules.
        std::size_t lines;
        std::vector<std::pair<std::size_t, std::string>> shown;  // line number, its text
    } cases[] = {
        // Clubs 2 came 20 times in the 208 newest draws, exactly what chance gives.
        {{"chance", "--period", "1"},
         53,
         {{0, "card,name,count,expected,p,adjusted"}, {1, "1,Clubs 2,20,20.00,1.0000,1.0000"}}},
        {{"chance", "--period", "6"}, 53, {{1, "1,Clubs 2,32,37.21,0.4210,1.0000"}}},
        {{"chance", "--period", "5"}, 53, {{1, "1,Clubs 2,2,1.15,0.6465,1.0000"}}},
        {{"chance", "--period", "1", "--whole"},
         2,
         {{0, "draws,statistic,df,p,p_even"}, {1, "208,33.204,51,0.9747,0.0253"}}},
        {{"chance", "--whole", "--period", "6"}, 2, {{1, "387,40.903,51,0.8431,0.1569"}}},
        // The companions of Clubs 2 leave it out: 51 rows, Clubs 3 first.
        {{"chance", "--card", "1", "--period", "1"},
         52,
         {{0, "card,name,count,expected,p,adjusted"}, {1, "2,Clubs 3,1,1.57,1.0000,1.0000"}}},
        {{"check", "1,2,3,4,5", "--period", "5"},
         13,
         {{0, "index,date,matches"},
          {1, "375,\"Saturday January 18, 1997\",1"},
          {12, "386,\"Wednesday February 26, 1997\",0"}}},
        {{"check", "5,4,3,2,1", "--period", "6", "--summary"},
         7,
         {{0, "matches,draws,expected"}, {1, "0,226,228.41"}, {6, "5,0,0.00"}}},
        // The five most frequent cards of the 208 newest draws, checked on those same draws.
        {{"check", "40,4,7,14,29", "--period", "1", "--total"},
         2,
         {{0, "draws,matches,expected,p"}, {1, "208,127,100.00,0.0048"}}},
        // The counts of the whole record are too even over time.
        {{"randomness", "--period", "6"},
         14,
         {{0, "test,statistic,df,p"},
          {1, "counts uneven,40.903,51,0.8431"},
          {2, "counts too even,40.903,51,0.1569"},
          {4, "blocks too even,100.071,153,0.0003"},
          {5, "overlap lag 1,186.000,,0.9977"}}},
        {{"randomness", "--period", "1", "--blocks", "2"},
         14,
         {{3, "blocks uneven,38.673,51,0.8976"}}},
        {{"backtest"},
         7,
         {{0, "rule,draws,hits,expected,p"},
          {1, "hot,179,79,86.06,0.4418"},
          {6, "random,179,86,86.06,1.0000"}}},
        {{"backtest", "--window", "12"}, 7, {{2, "cold,375,189,180.29,0.4996"}}},
    };
    // The figures depend on the built-in record, so a change to its draws changes the rows
    // expected here.
    for (const auto& k : cases) {
        const Output o = RunCommand(k.args);
        EXPECT_EQ(o.status, kCliSuccess) << k.args[0] << ": " << o.err;
        const std::vector<std::string> lines = Lines(o.out);
        EXPECT_EQ(lines.size(), k.lines) << k.args[0] << " " << k.args.back();
        for (const auto& [n, text] : k.shown) {
            // The count above only records a failure and goes on, so this stops the test before a
            // short output is indexed past its end.
            ASSERT_LT(n, lines.size());
            EXPECT_EQ(lines[n], text) << k.args[0] << " " << k.args.back();
        }
    }
}

TEST(CliChance, BadCommandLinesAreRefusedBeforeAnyRow) {
    const struct {
        std::vector<std::string> args;
        // A part of the message that is enough to tell this refusal from another; some cases give
        // the whole wording, others just its beginning.
        std::string reason;
    } cases[] = {
        {{"chance"}, "--period is required"},
        {{"chance", "--period", "0"}, "bad period \"0\": expected a whole number 1..6"},
        {{"chance", "--period", "7"}, "bad period \"7\""},
        {{"chance", "--period", "1", "--period", "2"}, "--period given more than once"},
        {{"chance", "--period", "1", "--card", "53"}, "bad card \"53\""},
        {{"chance", "--period", "1", "--card", "0"}, "bad card \"0\""},
        {{"chance", "--period", "1", "--card", ""}, "bad card \"\""},
        {{"chance", "--period", "1", "--card", "1", "--whole"},
         "--card and --whole exclude each other"},
        {{"chance", "--period", "1", "extra"}, "unexpected argument \"extra\""},
        {{"chance", "--period", "1", "--whole", "--whole"}, "--whole given more than once"},
        {{"check", "1,2,3,4,5", "--period", "1", "--summary", "--summary"},
         "--summary given more than once"},
        {{"record", "--builtin", "--builtin"}, "--builtin given more than once"},
        {{"check", "--period", "1"}, "TICKET is required"},
        {{"check", "1,2,3,4,5"}, "--period is required"},
        {{"check", "1,2,3,4", "--period", "1"}, "bad ticket \"1,2,3,4\""},
        {{"check", "1,2,3,4,4", "--period", "1"}, "bad ticket \"1,2,3,4,4\""},
        {{"check", "1,2,3,4,53", "--period", "1"}, "bad ticket \"1,2,3,4,53\""},
        {{"check", "1,2,3,4,5,6", "--period", "1"}, "bad ticket \"1,2,3,4,5,6\""},
        {{"check", "1,2,3,4,5,", "--period", "1"}, "bad ticket"},
        {{"check", "1,2,,4,5", "--period", "1"}, "bad ticket"},
        {{"check", "1, 2,3,4,5", "--period", "1"}, "bad ticket"},
        {{"check", "1,2,3,4,+5", "--period", "1"}, "bad ticket"},
        {{"check", "1,2,3,4,5", "--period", "7"}, "bad period \"7\""},
        {{"check", "1,2,3,4,5", "6,7,8,9,10", "--period", "1"}, "unexpected argument"},
        {{"check", "1,2,3,4,5", "--period", "1", "--summary", "--total"},
         "--summary and --total exclude each other"},
        {{"randomness"}, "--period is required"},
        {{"randomness", "--period", "7"}, "bad period \"7\""},
        {{"randomness", "--period", "1", "--blocks", "1"}, "bad blocks \"1\""},
        {{"randomness", "--period", "1", "--blocks", "13"}, "bad blocks \"13\""},
        {{"randomness", "--period", "1", "--blocks", "x"}, "bad blocks \"x\""},
        {{"backtest", "--window", "100"}, "bad window \"100\": expected 208, 104, 52, 26 or 12"},
        {{"backtest", "--window", "-1"}, "bad window"},
        {{"backtest", "--window", "52", "--window", "52"}, "--window given more than once"},
    };
    for (const auto& k : cases) {
        const Output o = RunCommand(k.args);
        EXPECT_EQ(o.status, kCliUsageError) << k.reason;
        // Nothing may reach the output before all arguments are checked, so that whoever reads it
        // never takes a refused command for a short table.
        EXPECT_EQ(o.out, "") << k.reason;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(o.err.rfind("tarvex-cli: ", 0), 0u) << o.err;
        // Exactly one line break: the message is a single line, with no usage text after it.
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
        EXPECT_NE(o.err.find(k.reason), std::string::npos)
            << "wanted " << k.reason << " in " << o.err;
    }
}

TEST(CliChance, HelpNamesTheArguments) {
    const struct {
        std::string command;
        // Pieces of text that must occur somewhere in the help, in any order. They include limits
        // such as 1..6 and the list of windows, so the help has to change together with the values
        // the commands accept.
        std::vector<std::string> shown;
    } cases[] = {
        {"chance", {"--period", "1..6", "--card", "--whole", "51"}},
        {"check", {"A,B,C,D,E", "--period", "--summary", "--total", "exact law"}},
        {"randomness",
         {"--period", "--blocks", "counts too even", "overlap lag L", "Wald-Wolfowitz",
          "shufflings", "Geometric(5/52)", "multivariate hypergeometric"}},
        {"backtest",
         {"--window", "208, 104, 52, 26 or 12", "hot", "overdue", "skipping", "random"}},
    };
    for (const auto& k : cases) {
        // The command gets no other argument, so help must succeed even where --period or a ticket
        // is otherwise required.
        const Output o = RunCommand({k.command, "--help"});
        EXPECT_EQ(o.status, kCliSuccess);
        for (const std::string& text : k.shown) {
            EXPECT_NE(o.out.find(text), std::string::npos) << k.command << ": " << text;
        }
    }
}

}  // namespace
}  // namespace tarvex
