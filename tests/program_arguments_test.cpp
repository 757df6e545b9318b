/*
 * Checks how a command line is read into a ProgramArguments and how the version and usage texts
 * come out. ParseProgramArguments takes the arguments without the program's name, the highest
 * screen number and the struct to fill; it returns an empty string on success and otherwise a
 * message. The tests compare that string first and then look at the fields. The highest screen is
 * handed to the parser and to ProgramUsage alike, so the accepted range and the printed range come
 * from one number.
 */
#include <gtest/gtest.h>

#include "gui/program/arguments.h"

namespace tarvex {
namespace {

// The program's screens are numbered 1..13.
constexpr int kLastScreen = 13;

// An empty line is valid and asks for neither a picture nor help.
TEST(ProgramArguments, NoneStartsTheAnalyser) {
    ProgramArguments a;
    EXPECT_EQ(ParseProgramArguments({}, kLastScreen, a), "");
    EXPECT_FALSE(a.render);
    EXPECT_FALSE(a.help);
}

TEST(ProgramArguments, VersionAndHelpStandAlone) {
    ProgramArguments a;
    EXPECT_EQ(ParseProgramArguments({"--version"}, kLastScreen, a), "");
    EXPECT_TRUE(a.version);
    EXPECT_FALSE(a.help);
    // The strings are joined at compile time, so TARVEX_VERSION has to be defined as a quoted
    // string.
    EXPECT_EQ(ProgramVersion(), "tarvex " TARVEX_VERSION "\n");
    const std::string usage = ProgramUsage(kLastScreen);
    EXPECT_NE(usage.find("--version"), std::string::npos);
    // The screens it names are the table's.
    EXPECT_NE(usage.find("(0 the main window, 1..13 the screens)"), std::string::npos) << usage;
    EXPECT_NE(usage.find("paint screen SCREEN, 0..13, into"), std::string::npos) << usage;
    // A leftover %d would mean that a screen number was not filled into the text.
    EXPECT_EQ(usage.find("%d"), std::string::npos) << usage;
    EXPECT_NE(ParseProgramArguments({"--version", "extra"}, kLastScreen, a), "");
    // The same struct was filled with version true above, so this shows that a failed call does
    // not leave the earlier answer standing.
    EXPECT_FALSE(a.version);
}

TEST(ProgramArguments, RenderWithEveryOption) {
    ProgramArguments a;
    EXPECT_EQ(ParseProgramArguments(
                  {"--render", "12", "out.png", "--card", "52", "--period", "6", "--scale", "3",
                   "--draw", "386", "--row", "209", "--cards", "5,1,52,7,30"},
                  kLastScreen, a),
              "");
    EXPECT_TRUE(a.render);
    EXPECT_EQ(a.screen, 12);
    EXPECT_EQ(a.file, "out.png");
    EXPECT_EQ(a.card, 52);
    EXPECT_EQ(a.period, 6);
    EXPECT_EQ(a.scale, 3);
    EXPECT_EQ(a.drawIndex, 386);
    EXPECT_EQ(a.windowRow, 209);
    // The cards keep the order in which they were typed and are not sorted. The extra parentheses
    // stop the macro from splitting the braces at their commas.
    EXPECT_EQ(a.cards, (Draw{5, 1, 52, 7, 30}));
}

// --card comes before --render here, while --card without any --render is an error, so the parser
// can judge that only after it has read the whole line.
TEST(ProgramArguments, OptionsTakeTheirValueAfterAnEqualsSignTooAndMayComeFirst) {
    ProgramArguments a;
    EXPECT_EQ(ParseProgramArguments({"--card=40", "--render", "2", "r.png", "--period=3"},
                                    kLastScreen, a),
              "");
    EXPECT_EQ(a.screen, 2);
    EXPECT_EQ(a.card, 40);
    EXPECT_EQ(a.period, 3);
}

// Screen 0, the main window, is the lowest number allowed. Draw indexes count from 0, so -1 can
// mark that no draw was given.
TEST(ProgramArguments, RenderDefaults) {
    ProgramArguments a;
    EXPECT_EQ(ParseProgramArguments({"--render", "0", "main.png"}, kLastScreen, a), "");
    EXPECT_EQ(a.card, 1);
    EXPECT_EQ(a.period, 1);
    EXPECT_EQ(a.scale, 1);
    EXPECT_EQ(a.drawIndex, -1);
    EXPECT_EQ(a.cards, kNoDraw);
}

TEST(ProgramArguments, BadLinesGetOneEscapedLine) {
    struct Case {
        std::vector<std::string> args;
        const char* names;  // a piece the message must hold
    };
    // Several cases sit just past a limit: screen 14 of 13, card 0 and card 53 of 1..52, period 7
    // of 6. The escape case expects the raw byte and the line break back as the visible characters
    // \x1B and \n, so an argument can neither colour the terminal nor break the message in two.
    const Case cases[] = {
        {{"--render", "14", "x.png"}, "SCREEN"},
        {{"--render", "-1", "x.png"}, "SCREEN"},
        {{"--render", "1"}, "--render"},
        {{"--card", "3"}, "--render"},
        {{"--render", "1", "x.png", "--card", "0"}, "card"},
        {{"--render", "1", "x.png", "--card", "3", "--card", "4"}, "more than once"},
        {{"--render", "1", "x.png", "--scale", "9"}, "scale"},
        {{"--render", "1", "x.png", "--period", "7"}, "period"},
        {{"--render", "1", "x.png", "--cards", "1,2,3,4"}, "five"},
        {{"--render", "1", "x.png", "--cards", "1,2,3,4,4"}, "--cards"},
        {{"--render", "1", "x.png", "--cards", "1,2,3,4,53"}, "card"},
        {{"--render", "1", "x.png", "--card", "\x1b[31m\n"}, "\\x1B[31m\\n"},
        {{"--frobnicate"}, "frobnicate"},
        {{"--help", "extra"}, "--help"},
        {{"--render", "1", ""}, "FILE"},
        {{"--render", "1", "x.png", "--card"}, "--card takes a value"},
        {{"--render", "1", "x.png", "--card", ""}, "--card takes a value"},
        {{"--render", "1", "x.png", "--card="}, "--card takes a value"},
        {{"--render", "1", "x.png", "--render", "2", "y.png"}, "--render given more than once"},
        {{"--render", "1", "x.png", "--scale=2", "--scale", "2"}, "more than once"},
        {{"--render", "1", "x.png", "--cardz", "2"}, "--cardz"},
        {{"--render", "1", "x.png", "99999999999999999999"}, "99999999999999999999"},
    };
    for (const Case& c : cases) {
        // A new struct for every case, so that nothing read from one line can influence the next.
        ProgramArguments a;
        const std::string error = ParseProgramArguments(c.args, kLastScreen, a);
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(error.find('\x1b'), std::string::npos) << error;
        // rfind with position 0 matches only at the very start, so this asks whether the message
        // begins with the program's name.
        EXPECT_EQ(error.rfind("tarvex: ", 0), 0u) << error;
    }
}

}  // namespace
}  // namespace tarvex

namespace tarvex {
namespace {

TEST(ProgramArguments, HelpListsTheScreensItIsGiven) {
    const std::string usage =
        ProgramUsage(15, {{1, "Frequency Analyzer"}, {14, "Check a Ticket"}, {15, "How Much"}});
    // Position 0 means that the whole plain usage comes first and the screen list is only added
    // after it. The numbers in the list are set right in four columns, so 1 and 14 line up.
    EXPECT_EQ(usage.find(ProgramUsage(15)), 0u);
    EXPECT_TRUE(usage.ends_with(
        "\nScreens:\n   1  Frequency Analyzer\n  14  Check a Ticket\n  15  How Much\n"))
        << usage;
    // An empty list adds nothing, not even the heading.
    EXPECT_EQ(ProgramUsage(15, {}), ProgramUsage(15));
}

}  // namespace
}  // namespace tarvex
