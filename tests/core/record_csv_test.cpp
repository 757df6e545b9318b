/*
 * Checks the CSV form of a record in both directions: draws written and read back must be equal,
 * the built-in text must read without error, and a damaged text must give an error that says
 * where.
 */
#include "core/history/record_csv.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

TEST(RecordCsv, RoundTripsAndReadsTheBuiltinText) {
    // The cards are not in ascending order, so the comparison also fails if writing or reading
    // sorts a draw.
    const std::vector<Draw> draws = {{46, 13, 33, 52, 40}, {47, 52, 26, 18, 34}};
    const RecordParse parse = ParseRecordCsv(RecordCsv(draws));
    EXPECT_EQ(parse.error, "");
    EXPECT_EQ(parse.draws, draws);

    const RecordParse builtin = ParseRecordCsv(BuiltinRecordCsv());
    EXPECT_EQ(builtin.error, "");
    EXPECT_EQ(builtin.draws.size(), 387u);
    // The draws compiled in are read from the same text at build time, by rules of their own.
    EXPECT_EQ(BuiltinHistory().archive, builtin.draws);
}

TEST(RecordCsv, AcceptsCrLfLineEnds) {
    const RecordParse parse =
        ParseRecordCsv("index,card1,card2,card3,card4,card5\r\n0,1,2,3,4,5\r\n");
    EXPECT_EQ(parse.error, "");
    EXPECT_EQ(parse.draws, (std::vector<Draw>{{1, 2, 3, 4, 5}}));
}

TEST(RecordCsv, NamesTheLineOfADamagedRecord) {
    const std::string header = "index,card1,card2,card3,card4,card5\n";
    const std::pair<std::string, std::string> cases[] = {
        {"", "no header"},
        {"0,1,2,3,4,5\n", "line 1"},
        {header + "0,1,2,3,4\n", "line 2"},
        {header + "0,1,2,3,4,5,6\n", "line 2"},
        {header + "0,1,2,3,4,x\n", "line 2"},
        {header + "0,1,2,3,4,5\n2,1,2,3,4,5\n", "line 3: index 2 out of order"},
        {header + "0,1,2,3,4,53\n", "line 2"},
        {header + "0,1,2,3,4,4\n", "line 2"},
        {header + "0,1,2,3,4,0\n", "line 2"},
    };
    for (const auto& [text, where] : cases) {
        const RecordParse parse = ParseRecordCsv(text);
        EXPECT_NE(parse.error.find(where), std::string::npos) << text << " -> " << parse.error;
    }
}

}  // namespace
}  // namespace tarvex
