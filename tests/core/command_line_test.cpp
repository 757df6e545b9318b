#include "core/history/command_line.h"

#include <gtest/gtest.h>

#include <optional>

namespace tarvex {
namespace {

TEST(CommandLine, ParseCardsTakesFiveDifferentCardsSeparatedByCommas) {
    EXPECT_EQ(ParseCards("5,1,52,7,30"), (Draw{5, 1, 52, 7, 30}));
    EXPECT_EQ(ParseCards("01,2,3,4,5"), (Draw{1, 2, 3, 4, 5}));
}

TEST(CommandLine, ParseCardsNamesTheFirstRuleBroken) {
    struct Case {
        const char* text;
        CardsFault fault;
        const char* message;  // empty: not checked
    };
    const Case cases[] = {
        {"", CardsFault::kCount, ""},
        {"1,2,3,4", CardsFault::kCount, ""},
        {"1,2,3,4,5,6", CardsFault::kCount, ""},
        {"1,2,3,4,5,", CardsFault::kCount, ""},
        {"1,2,,4,5", CardsFault::kCard, "bad card \"\": expected a whole number 1..52"},
        {"1, 2,3,4,5", CardsFault::kCard, "bad card \" 2\": expected a whole number 1..52"},
        {"1,2,3,4,+5", CardsFault::kCard, ""},
        {"1,2,3,4,53", CardsFault::kCard, "bad card \"53\": expected a whole number 1..52"},
        {"0,2,3,4,5", CardsFault::kCard, ""},
        {"1,2,3,4,4", CardsFault::kRepeated, "card 5 repeats card 4 (Clubs 5)"},
        // A repeat counts only once every card is read: the bad card after it is named first.
        {"1,1,x,4,5", CardsFault::kCard, "bad card \"x\": expected a whole number 1..52"},
        // Each field's comma is looked for before its card is read: the missing comma first.
        {"1,x", CardsFault::kCount, ""},
        {"1;2;3;4;5", CardsFault::kCount, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<CardsFault> fault;
        std::string message;
        try {
            ParseCards(c.text);
        } catch (const CardsError& e) {
            fault = e.fault;
            message = e.what();
        }
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(*fault, c.fault);
        if (*c.message) {
            EXPECT_EQ(message, c.message);
        }
    }
}

}  // namespace
}  // namespace tarvex
