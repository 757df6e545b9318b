/*
 * Calls RunCli inside the test process with string streams standing in for standard output and
 * standard error, then checks the exit status and the exact bytes written. The command tests go
 * through RunWith, which builds fresh streams per call, so no text carries over from one run to
 * the next. The CSV test calls the field and row writers directly. The expected rows and totals
 * belong to a record of 387 draws, so a different record breaks them.
 */
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/csv.h"

namespace tarvex {
namespace {

// RunWith fills this by position. The two strings have the same type, so swapping them here would
// still compile and exchange the two outputs.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

CliRun RunWith(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

// A comma or a quote forces quoting, and an inner quote is doubled; blanks alone do not. The row
// writer adds the CRLF itself.
TEST(Csv, QuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(CsvField("Clubs 2"), "Clubs 2");
    EXPECT_EQ(CsvField("Saturday January  2, 1993"), "\"Saturday January  2, 1993\"");
    EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(CsvRow({"a", "b,c"}), "a,\"b,c\"\r\n");
}

TEST(Cli, DatesKeepsTheSpacesOfTheDateText) {
    // Both ends are included. Index 387 lies one past the newest draw, 386, so a date can be asked
    // for before its draw is recorded.
    const CliRun r = RunWith({"dates", "386", "387"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "index,date\r\n386,\"Wednesday February 26, 1997\"\r\n"
              "387,\"Saturday March  1, 1997\"\r\n");
    EXPECT_EQ(r.err, "");
}

TEST(Cli, RecordListsEveryDrawWithItsDate) {
    const CliRun r = RunWith({"record"});
    ASSERT_EQ(r.status, 0);
    // Finding the text at position 0 is a starts-with check. The cards are expected in stored
    // order, 46 before 13, not sorted.
    EXPECT_EQ(r.out.rfind("index,date,card1,card2,card3,card4,card5\r\n"
                          "0,\"Saturday January  2, 1993\",46,13,33,52,40\r\n",
                          0),
              0u);
    EXPECT_NE(r.out.find("\r\n386,\"Wednesday February 26, 1997\",24,18,16,15,11\r\n"),
              std::string::npos);
    std::size_t lines = 0;
    for (char c : r.out) lines += c == '\n';
    // One header line and 387 draws.
    EXPECT_EQ(lines, 388u);
}

TEST(Cli, FrequencyNamesEveryCardAndCountsFiveCardsPerDraw) {
    const CliRun r = RunWith({"frequency", "--period", "5"});
    ASSERT_EQ(r.status, 0);
    std::istringstream in(r.out);
    std::string line;
    std::getline(in, line);
    // getline removes only the LF, so the CR of the CRLF ending stays on the line. The stoi below
    // stops at it.
    EXPECT_EQ(line, "card,name,count\r");
    int rows = 0, total = 0;
    while (std::getline(in, line)) {
        ++rows;
        total += std::stoi(line.substr(line.rfind(',') + 1));
        if (rows == 1) {
            EXPECT_EQ(line.rfind("1,Clubs 2,", 0), 0u);
        }
        if (rows == 52) {
            EXPECT_EQ(line.rfind("52,Hearts A,", 0), 0u);
        }
    }
    EXPECT_EQ(rows, 52);
    // Period 5 holds 12 draws of five cards, 12 * 5 = 60.
    EXPECT_EQ(total, 60);
}

TEST(Cli, FrequencyOfThePastTwoYears) {
    const CliRun r = RunWith({"frequency", "--period", "1"});
    ASSERT_EQ(r.status, 0);
    // The line breaks on both sides pin a whole row, so a longer index or count cannot match by
    // accident.
    EXPECT_NE(r.out.find("\r\n40,Hearts 2,27\r\n"), std::string::npos);
    EXPECT_NE(r.out.find("\r\n31,Diamonds 6,10\r\n"), std::string::npos);
}

TEST(Cli, BadCommandLinesFailWithStatusTwoAndWriteNothingToStandardOutput) {
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"bogus"},
        {"dates"},
        {"dates", "5"},
        {"dates", "x", "5"},
        {"dates", "-1", "5"},
        {"dates", "5", "3"},
        {"dates", "1", "2", "3"},
        {"dates", "0", "100000"},
        {"record", "extra"},
        {"frequency"},
        {"frequency", "--period", "0"},
        {"frequency", "--period", "6"},
        {"frequency", "--period"},
        {"frequency", "--bogus", "1"},
    };
    for (const auto& args : bad) {
        const CliRun r = RunWith(args);
        EXPECT_EQ(r.status, kCliUsageError);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("tarvex-cli: ", 0), 0u) << r.err;
        // A single line feed means the message is exactly one line, even when no arguments are
        // given.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(Cli, HelpNamesTheCommands) {
    const CliRun r = RunWith({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const char* word : {"dates", "record", "frequency"}) {
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace tarvex
