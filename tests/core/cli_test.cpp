/*
 * Runs the command line in process through RunCli, with string streams in place of standard output
 * and standard error, and checks the status, the rows and the messages. Most tests go through
 * RunWith, and the refused lines through ExpectUsageError, which holds the rules common to all
 * refusals. A stream that stops accepting characters and a small table of failing commands reach
 * the error paths that ordinary arguments do not. The last group works on a store in a temporary
 * data directory, set up anew for each test, and checks that commands neither create nor alter
 * what they should leave alone.
 */
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <sstream>
#include <stdexcept>
#include <streambuf>

#include "cli/commands/commands.h"
#include "cli/csv.h"
#include "core/store/record_store.h"
#include "temporary_data_home.h"

namespace tarvex {
namespace {

// The order of the members matters, because the helpers below fill them by position.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

// The arguments leave out the program's name: an empty list is a line on which nothing was typed
// after it.
CliRun RunWith(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

// A comma or a quote makes a field quoted, and a space alone does not. Quotes inside are doubled,
// so a field holding them grows both inside and at its ends.
TEST(Csv, QuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(CsvField("Clubs 2"), "Clubs 2");
    EXPECT_EQ(CsvField("Saturday January  2, 1993"), "\"Saturday January  2, 1993\"");
    EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
    EXPECT_EQ(CsvRow({"a", "b,c"}), "a,\"b,c\"\r\n");
}

TEST(Cli, DatesKeepsTheSpacesOfTheDateText) {
    // Draw 387 lies one past the last draw of the built-in record and still has a date, so the
    // command cannot simply look its dates up in the drawn rows.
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
    // rfind with position 0 can match only at the start, so this compares a prefix without
    // searching the rest. The cards keep the order 46, 13, 33, 52, 40 and are not sorted.
    EXPECT_EQ(r.out.rfind("index,date,card1,card2,card3,card4,card5\r\n"
                          "0,\"Saturday January  2, 1993\",46,13,33,52,40\r\n",
                          0),
              0u);
    // The leading line break ties the match to the start of a row; without it the text could also
    // match the tail of a longer index.
    EXPECT_NE(r.out.find("\r\n386,\"Wednesday February 26, 1997\",24,18,16,15,11\r\n"),
              std::string::npos);
    std::size_t lines = 0;
    for (char c : r.out) lines += c == '\n';
    // One header and the draws 0..386 make 388 lines.
    EXPECT_EQ(lines, 388u);
}

TEST(Cli, FrequencyNamesEveryCardAndCountsFiveCardsPerDraw) {
    const CliRun r = RunWith({"frequency", "--period", "5"});
    ASSERT_EQ(r.status, 0);
    std::istringstream in(r.out);
    std::string line;
    std::getline(in, line);
    // getline strips only the line feed, so the carriage return of the CRLF ending is still part
    // of the line.
    EXPECT_EQ(line, "card,name,count\r");
    int rows = 0, total = 0;
    while (std::getline(in, line)) {
        ++rows;
        // The count is the field after the last comma. stoi stops at the carriage return that
        // follows the digits, so it need not be removed first.
        total += std::stoi(line.substr(line.rfind(',') + 1));
        if (rows == 1) {
            EXPECT_EQ(line.rfind("1,Clubs 2,", 0), 0u);
        }
        if (rows == 52) {
            EXPECT_EQ(line.rfind("52,Hearts A,", 0), 0u);
        }
    }
    EXPECT_EQ(rows, 52);
    // Period 5 covers 12 draws of five cards each, so the counts add up to 60 whichever cards were
    // drawn.
    EXPECT_EQ(total, 60);
}

TEST(Cli, FrequencyOfThePastTwoYears) {
    const CliRun r = RunWith({"frequency", "--period", "1"});
    ASSERT_EQ(r.status, 0);
    // The line breaks on both sides fix the whole row, so a count of 270 could not pass for 27.
    EXPECT_NE(r.out.find("\r\n40,Hearts 2,27\r\n"), std::string::npos);
    EXPECT_NE(r.out.find("\r\n31,Diamonds 6,10\r\n"), std::string::npos);
}

// A refused command line: status 2, nothing on standard output, one line on standard error that
// starts with the program's name and names the reason.
void ExpectUsageError(const std::vector<std::string>& args, std::string_view reason) {
    const CliRun r = RunWith(args);
    EXPECT_EQ(r.status, kCliUsageError);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("tarvex-cli: ", 0), 0u) << r.err;
    // Exactly one newline, together with the check that it is the last character, means that
    // nothing from the arguments broke the message into further lines.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.err.back(), '\n') << r.err;
    EXPECT_NE(r.err.find(reason), std::string::npos) << "wanted " << reason << " in " << r.err;
}

// The reason is a view and does not own its text, so it has to be given something that outlives
// the list, such as the string literals used below.
struct BadLine {
    std::vector<std::string> args;
    std::string_view reason;  // a part of the message that must be there
};

TEST(Cli, BadCommandLinesFailWithStatusTwoAndWriteNothingToStandardOutput) {
    // The reasons quote the argument at fault, so a line that is refused for some other cause does
    // not pass. "-1" must be seen as a bad number while "--first" must be seen as an unknown
    // option. Where --period has no value, only the option's name is asked for.
    const std::vector<BadLine> bad = {
        {{}, "no command given"},
        {{"bogus"}, "unknown command \"bogus\""},
        {{"--bogus"}, "unexpected argument \"--bogus\""},
        {{"dates"}, "FIRST is required"},
        {{"dates", "5"}, "LAST is required"},
        {{"dates", "x", "5"}, "bad FIRST \"x\""},
        {{"dates", "-1", "5"}, "bad FIRST \"-1\""},
        {{"dates", "5", "3"}, "LAST \"3\" is before FIRST \"5\""},
        {{"dates", "1", "2", "3"}, "unexpected argument \"3\""},
        {{"dates", "0", "100000"}, "bad LAST \"100000\": expected a whole number 0..99999"},
        {{"dates", "--first", "1"}, "unexpected argument \"--first\""},
        {{"record", "extra"}, "unexpected argument \"extra\""},
        {{"frequency"}, "--period is required"},
        {{"frequency", "--period", "0"}, "bad period \"0\": expected a whole number 1..5"},
        {{"frequency", "--period", "6"}, "bad period \"6\""},
        {{"frequency", "--period"}, "--period"},
        {{"frequency", "--bogus", "1"}, "unexpected argument \"--bogus\""},
        {{"frequency", "1"}, "unexpected argument \"1\""},
        // A second command on the line is one argument too many, however it is read.
        {{"dates", "1", "2", "record"}, "unexpected argument \"record\""},
        {{"record", "frequency", "--period", "1"}, "unexpected argument \"frequency\""},
    };
    for (const BadLine& line : bad) ExpectUsageError(line.args, line.reason);
}

TEST(Cli, HelpStandsAloneOrRightAfterItsCommand) {
    // Help is accepted alone or directly after a command name. Anything beside it is refused, even
    // where the rest of the line would be valid, as in "dates 1 2 --help".
    const std::vector<BadLine> bad = {
        {{"--help", "extra"}, "--help takes no other arguments"},
        {{"-h", "dates"}, "--help takes no other arguments"},
        {{"--help", "--help"}, "--help takes no other arguments"},
        {{"dates", "--help", "1"}, "--help takes no other arguments"},
        {{"dates", "1", "2", "--help"}, "--help takes no other arguments"},
        {{"frequency", "--period", "1", "--help"}, "--help takes no other arguments"},
        {{"record", "--help", "record"}, "--help takes no other arguments"},
    };
    for (const BadLine& line : bad) ExpectUsageError(line.args, line.reason);
}

TEST(Cli, VersionIsTheBuildsOwnAndStandsAlone) {
    const CliRun r = RunWith({"--version"});
    EXPECT_EQ(r.status, 0);
    // The literals are joined by the compiler, so TARVEX_VERSION has to be defined as a string
    // literal. The line ends in a plain line feed, since it is not a CSV row.
    EXPECT_EQ(r.out, "tarvex-cli " TARVEX_VERSION "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_NE(RunWith({"--help"}).out.find("--version"), std::string::npos);
    // The message depends on what follows --version: an unknown word is an unexpected argument,
    // while a command or a second --version is told that the option takes no others. After a
    // command, --version is itself the unexpected argument.
    const std::vector<BadLine> bad = {
        {{"--version", "extra"}, "unexpected argument \"extra\""},
        {{"--version", "--version"}, "--version takes no other arguments"},
        {{"--version", "dates", "1", "2"}, "--version takes no other arguments"},
        {{"dates", "1", "2", "--version"}, "unexpected argument \"--version\""},
    };
    for (const BadLine& line : bad) ExpectUsageError(line.args, line.reason);
}

TEST(Cli, ARepeatedOptionIsRefusedNotOverwritten) {
    // The same value given twice is refused as well, and the spellings "--period 2" and
    // "--period=2" count as the same option.
    const std::vector<BadLine> bad = {
        {{"frequency", "--period", "1", "--period", "2"}, "--period given more than once"},
        {{"frequency", "--period", "3", "--period", "3"}, "--period given more than once"},
        {{"frequency", "--period=1", "--period=2"}, "--period given more than once"},
        {{"frequency", "--period", "2", "--period=2"}, "--period given more than once"},
        {{"frequency", "--period", "2", "--period", "2", "--period", "2"}, "more than once"},
    };
    for (const BadLine& line : bad) ExpectUsageError(line.args, line.reason);
}

TEST(Cli, NumbersArePlainDecimalDigitsInRange) {
    // The last two entries are digits only but do not fit: 2147483648 is one more than a 32-bit
    // int holds, and 4294967301 is 2^32 + 5, which would pass as a valid 5 if it were cut to 32
    // bits. The entry after "5,0" is a five that is not an ASCII digit.
    const std::vector<std::string> notNumbers = {
        "",           "+5",  "-0",  " 5",  "5 ", "0x10",
        "0X1F",       "1e3", "5.0", "5,0", "٥",  "99999999999999999999",
        "2147483648",
        "4294967301",  // 5 once it wraps around 32 bits
    };
    for (const std::string& text : notNumbers) {
        // The other argument is valid each time, so the text under test is the one thing the
        // message can complain about. 99999 is the highest LAST, which keeps a complaint about the
        // order of the two from getting in first.
        ExpectUsageError({"dates", text, "99999"}, "bad FIRST");
        ExpectUsageError({"dates", "0", text}, "bad LAST");
        ExpectUsageError({"frequency", "--period", text}, "bad period");
    }
    // Leading zeros are still decimal.
    const CliRun r = RunWith({"dates", "0386", "00387"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\r\n387,\"Saturday March  1, 1997\"\r\n"), std::string::npos);
}

TEST(Cli, EscapesWhatItRepeatsOfTheCommandLine) {
    // Here backslashes and quotes are escaped as well as control characters, because the argument
    // is shown between quotes and its end must stay recognisable.
    const struct {
        std::string argument;
        std::string_view shown;
    } cases[] = {
        {"a\nb", "\"a\\nb\""},
        {"\x1b[31m", "\"\\x1B[31m\""},
        {"\x1b]0;title\a", "\"\\x1B]0;title\\x07\""},
        {"tab\there\r", "\"tab\\there\\r\""},
        {"del\x7f", "\"del\\x7F\""},
        {"c1\xc2\x9b", "\"c1\\xC2\\x9B\""},
        {"not utf-8 \xff\xfe", "\"not utf-8 \\xFF\\xFE\""},
        {"say \"x\\y\"", "\"say \\\"x\\\\y\\\"\""},
    };
    for (const auto& c : cases) {
        const std::string shown(c.shown);
        // substr(1) drops the opening quote so that a quote and a dash can take its place: "a\nb"
        // becomes "-a\nb", still in quotes.
        const std::string dashed = "\"-" + shown.substr(1);  // the argument as an option name
        // The same argument is sent to five places: as a command, a positional number, an option
        // value, an extra argument and an option name. Each of them has its own refusal, and each
        // has to escape what it repeats.
        const std::vector<std::pair<std::vector<std::string>, std::string>> lines = {
            {{c.argument}, shown},
            {{"dates", c.argument, "1"}, shown},
            {{"frequency", "--period", c.argument}, shown},
            {{"record", c.argument}, shown},
            {{"dates", "-" + c.argument}, dashed},
        };
        for (const auto& [args, expected] : lines) {
            const CliRun r = RunWith(args);
            EXPECT_EQ(r.status, kCliUsageError);
            EXPECT_NE(r.err.find(expected), std::string::npos) << r.err;
            // The loop leaves out the last character, which is the newline that ends the message.
            for (std::size_t i = 0; i + 1 < r.err.size(); ++i) {
                // Where char is signed, a byte such as 0xC2 would be negative and look smaller
                // than 0x20, so it is made unsigned before the comparison.
                const auto byte = static_cast<unsigned char>(r.err[i]);
                EXPECT_TRUE(byte >= 0x20 && byte != 0x7f)
                    << "control byte at " << i << ": " << r.err;
            }
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        }
    }
}

TEST(CliText, EscapeControlsKeepsTextAndEscapesControlsAndBrokenUtf8) {
    // Unlike the quoted form, a backslash stays as it is. Valid sequences of two, three and four
    // bytes are kept whole, while in a broken one each byte is escaped by itself. The text with a
    // zero byte is given its length of 5, because a view made from the bare literal would end at
    // "nul".
    const struct {
        std::string_view text;
        std::string_view escaped;
    } cases[] = {
        {"plain, text: 1..5", "plain, text: 1..5"},
        {"back\\slash", "back\\slash"},
        {"Kreuz \xc3\xa4 \xe2\x99\xa3 \xf0\x9f\x82\xa1",
         "Kreuz \xc3\xa4 \xe2\x99\xa3 \xf0\x9f\x82\xa1"},
        {std::string_view("nul\0x", 5), "nul\\x00x"},
        {"\n\r\t\x01\x1f\x7f", "\\n\\r\\t\\x01\\x1F\\x7F"},
        {"\xc2\x80\xc2\x9f\xc2\xa0", "\\xC2\\x80\\xC2\\x9F\xc2\xa0"},  // C1 escaped, NBSP kept
        {"\x80", "\\x80"},                                             // stray continuation
        {"\xc3", "\\xC3"},                                             // cut sequence
        {"\xc0\xaf", "\\xC0\\xAF"},                                    // overlong '/'
        {"\xe0\x80\xaf", "\\xE0\\x80\\xAF"},                           // overlong '/'
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},                           // a surrogate
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},                  // past U+10FFFF
        {"\xe2\x99", "\\xE2\\x99"},                                    // cut three-byte
    };
    for (const auto& c : cases) EXPECT_EQ(EscapeControls(c.text), c.escaped) << c.escaped;
}

TEST(Cli, HelpNamesTheCommands) {
    const CliRun r = RunWith({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The loop runs over the command table itself, so a command added to it is covered without a
    // change here.
    for (const CommandDefinition& command : CliCommands()) {
        EXPECT_NE(r.out.find(command.name), std::string::npos) << command.name;
        EXPECT_NE(r.out.find(command.summary), std::string::npos) << command.name;
    }
    EXPECT_EQ(RunWith({"-h"}).out, r.out);
}

TEST(Cli, EveryCommandHasItsOwnHelp) {
    for (const CommandDefinition& command : CliCommands()) {
        const std::string name(command.name);
        const CliRun r = RunWith({name, "--help"});
        EXPECT_EQ(r.status, 0) << name;
        EXPECT_EQ(r.err, "") << name;
        EXPECT_NE(r.out.find("tarvex-cli " + name), std::string::npos) << r.out;
        EXPECT_NE(r.out.find(command.summary), std::string::npos) << r.out;
        EXPECT_EQ(RunWith({name, "-h"}).out, r.out);
    }
    EXPECT_NE(RunWith({"frequency", "--help"}).out.find("--period"), std::string::npos);
    EXPECT_NE(RunWith({"dates", "--help"}).out.find("FIRST"), std::string::npos);
}

// A stream that takes the first `accepted` characters and refuses every one after, counting
// how often it was asked after the first refusal.
class RefusingBuffer : public std::streambuf {
public:
    // No buffer area is set up, so each character written to the stream has to go through overflow
    // and can be counted there.
    explicit RefusingBuffer(std::size_t accepted) : m_left(accepted) {}
    std::string taken;
    int askedAfterRefusal = 0;

protected:
    // Returning eof tells the stream that the character was not taken, and the stream then marks
    // itself as failed. Any other value means success.
    int_type overflow(int_type c) override {
        // Counted before m_refused is set below, so the first refused character is not included,
        // only attempts made after it.
        if (m_refused) ++askedAfterRefusal;
        if (m_left == 0 || traits_type::eq_int_type(c, traits_type::eof())) {
            m_refused = true;
            return traits_type::eof();
        }
        --m_left;
        taken += traits_type::to_char_type(c);
        return c;
    }

private:
    std::size_t m_left;
    bool m_refused = false;
};

TEST(Cli, AFailedWriteIsReportedAndStopsTheOutput) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"record"}, {"dates", "0", "99999"}, {"--help"}}) {
        // The limits cover a refusal at the very first character, at the second and in the middle
        // of the text. All three commands write more than 100 characters, so the refusal is
        // reached in each case.
        for (const std::size_t accepted : {0u, 1u, 100u}) {
            RefusingBuffer buffer(accepted);
            std::ostream out(&buffer);
            std::ostringstream err;
            EXPECT_EQ(RunCli(args, out, err), kCliFailure) << args[0];
            const std::string message = err.str();
            EXPECT_EQ(message.rfind("tarvex-cli: writing the output failed", 0), 0u) << message;
            EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
            // With the check after it this shows that the output stopped at the first failure:
            // everything before it arrived and nothing was tried again. For "dates 0 99999" that
            // means giving up on 100000 rows early.
            EXPECT_EQ(buffer.taken.size(), accepted);
            EXPECT_EQ(buffer.askedAfterRefusal, 0) << args[0];
        }
    }
}

// Commands of a table made for the test, to reach the failures tarvex-cli's own do not show.
CommandCheck DefineRowThenFailure(CLI::App&) {
    return [] {
        return CommandRun([](CsvWriter& csv) {
            csv.Row({"first", 1});
            throw std::runtime_error("the figures ran out\nand a second line");
        });
    };
}

CommandCheck DefineOutOfMemory(CLI::App&) {
    return [] {
        return CommandRun([](CsvWriter& csv) {
            csv.Row({"first", 1});
            throw std::bad_alloc();
        });
    };
}

// CommandFailure carries a list of lines, where the other errors carry one text. The escape
// character in the first line is there to show that these lines are escaped too.
CommandCheck DefineFailureOfItsOwn(CLI::App&) {
    return [] {
        return CommandRun([](CsvWriter&) {
            throw CommandFailure(std::vector<std::string>{"line 2: bad\x1b[2J", "nothing done"});
        });
    };
}

CommandCheck DefineRefusedCheck(CLI::App&) {
    // The body only throws, so the return type must be spelled out; the compiler would otherwise
    // deduce void, which does not fit a check. Throwing in this step means that no run, and so no
    // row, ever exists.
    return []() -> CommandRun { throw UsageError("refused " + Quoted("x\ny")); };
}

constexpr CommandDefinition kFailingCommands[] = {
    {"fails", "writes a row, then fails", DefineRowThenFailure},
    {"oom", "writes a row, then runs out of memory", DefineOutOfMemory},
    {"refuses", "refuses its command line", DefineRefusedCheck},
    {"own", "fails for a reason of its own, in lines", DefineFailureOfItsOwn},
};

// Uses the form of RunCli that takes a command table, so these commands never appear among the
// program's own.
CliRun RunFailing(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int status = RunCli(kFailingCommands, args, out, err);
    return {status, out.str(), err.str()};
}

TEST(Cli, RowsReachTheOutputAsTheyAreMadeAndAFailureEndsInOneLine) {
    const CliRun failed = RunFailing({"fails"});
    EXPECT_EQ(failed.status, kCliFailure);
    // The row written before the error stays in the output. Rows are not held back until the
    // command has succeeded, so a reader has to look at the status.
    EXPECT_EQ(failed.out, "first,1\r\n");
    EXPECT_EQ(failed.err, "tarvex-cli: failed: the figures ran out\\nand a second line\n");

    const CliRun oom = RunFailing({"oom"});
    EXPECT_EQ(oom.status, kCliFailure);
    EXPECT_EQ(oom.out, "first,1\r\n");
    EXPECT_EQ(oom.err, "tarvex-cli: out of memory\n");

    const CliRun refused = RunFailing({"refuses"});
    EXPECT_EQ(refused.status, kCliUsageError);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "tarvex-cli: refused \"x\\ny\" (try tarvex-cli refuses --help)\n");

    // Each line of a command's own failure on a line of its own, escaped, and no output.
    const CliRun own = RunFailing({"own"});
    EXPECT_EQ(own.status, kCliFailure);
    EXPECT_EQ(own.out, "");
    EXPECT_EQ(own.err, "tarvex-cli: line 2: bad\\x1B[2J\ntarvex-cli: nothing done\n");

    const CliRun help = RunFailing({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("runs out of memory"), std::string::npos);
    // The help is built from the table that was passed in, so it must not name a command of the
    // regular one.
    EXPECT_EQ(help.out.find("frequency"), std::string::npos);
}

// The commands on the user's record, each test in a data directory of its own.
class CliOnTheStore : public testing::Test {
protected:
    // googletest makes a new fixture object for every test, so the directory and the paths derived
    // from it are never carried from one test to the next.
    void SetUp() override { m_paths = StorePathsIn(m_home.Directory() / kStoreFolder); }

    TemporaryDataHome m_home;
    StorePaths m_paths;
};

TEST_F(CliOnTheStore, ReadingCommandsMakeNothingWhileThereIsNoStore) {
    // The built-in record is fetched first as the reference: without a store, plain "record" has
    // to print the same bytes.
    const CliRun builtin = RunWith({"record", "--builtin"});
    ASSERT_EQ(builtin.status, 0) << builtin.err;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"record"}, {"history"}, {"undo"}}) {
        const CliRun r = RunWith(args);
        // With no store there is nothing to undo, so this one fails while the two others succeed.
        // It is in the list because a failing command must not leave a new store behind either.
        if (args[0] == "undo") {
            EXPECT_EQ(r.status, kCliFailure);
            EXPECT_NE(r.err.find("no change to undo"), std::string::npos) << r.err;
        } else {
            EXPECT_EQ(r.status, 0) << r.err;
        }
        if (args[0] == "record") {
            EXPECT_EQ(r.out, builtin.out);
        }
        if (args[0] == "history") {
            EXPECT_EQ(r.out.rfind("change,kind,undoes,index,", 0), 0u);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(m_paths.directory));
}

TEST_F(CliOnTheStore, ADamagedStoreIsNamedOnEveryCommandAndLeftAlone) {
    std::filesystem::create_directories(m_paths.directory);
    { std::ofstream(m_paths.file, std::ios::binary) << "SQLite format 3"; }
    const std::string exported = (m_home.Directory() / "out.csv").string();
    for (const std::vector<std::string>& args : {std::vector<std::string>{"record"},
                                                 {"history"},
                                                 {"undo"},
                                                 {"export", exported},
                                                 {"import", exported}}) {
        const CliRun r = RunWith(args);
        EXPECT_EQ(r.status, kCliFailure) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        // The message has to begin with the store's path. For import this also shows that the
        // store is the trouble reported, although the file to import does not exist.
        EXPECT_EQ(r.err.rfind("tarvex-cli: " + m_paths.file.string() + ": ", 0), 0u) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    std::ifstream in(m_paths.file, std::ios::binary);
    // The bytes must be unchanged after all five commands, so none of them repaired, replaced or
    // emptied the file. The export must not have created its target either.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "SQLite format 3");
    EXPECT_FALSE(std::filesystem::exists(exported));
}

TEST(Csv, WriterQuotesAndWritesNumbers) {
    std::ostringstream out;
    CsvWriter csv(out);
    // A uint8_t is a character type to a stream, which would print 52 as the character "4". The
    // writer has to treat it as a number.
    csv.Row({"a", 7, "b,c", std::string("say \"hi\""), -12, std::uint8_t{52}});
    // A row without fields is still a row and gives a bare line ending, the second CRLF of the
    // expected text.
    csv.Row({});
    csv.Finish();
    EXPECT_EQ(out.str(), "a,7,\"b,c\",\"say \"\"hi\"\"\",-12,52\r\n\r\n");
}

}  // namespace
}  // namespace tarvex
