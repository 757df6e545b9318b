/*
 * Checks how a card code maps to its suit, rank letter, colour and name, and how a five-card draw
 * is refused when a code repeats or lies outside 1 to 52.
 */
#include "core/history/cards.h"

#include <gtest/gtest.h>

namespace tarvex {
namespace {

struct CardCase {
    int code;
    int suit;
    char letter;
    bool red;
    const char* name;
};

TEST(Cards, SuitRankColourAndName) {
    // A suit takes 13 codes in a row: 27 gives (27 - 1) / 13 = 2, remainder 0, the lowest of the
    // Diamonds.
    const CardCase cases[] = {
        {1, 0, '2', false, "Clubs 2"},    {9, 0, 'T', false, "Clubs T"},
        {13, 0, 'A', false, "Clubs A"},   {14, 1, '2', false, "Spades 2"},
        {26, 1, 'A', false, "Spades A"},  {27, 2, '2', true, "Diamonds 2"},
        {39, 2, 'A', true, "Diamonds A"}, {40, 3, '2', true, "Hearts 2"},
        {52, 3, 'A', true, "Hearts A"},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CardSuit(c.code), c.suit);
        EXPECT_EQ(RankLetter(c.code), c.letter);
        EXPECT_EQ(IsRedCard(c.code), c.red);
        EXPECT_EQ(CardName(c.code), c.name);
    }
}

TEST(Cards, DrawErrorRefusesRepeatsAndCodesOutsideTheDeck) {
    EXPECT_EQ(DrawError({46, 13, 33, 52, 40}), "");
    EXPECT_EQ(DrawError({1, 2, 3, 4, 52}), "");
    EXPECT_NE(DrawError({1, 2, 3, 4, 0}), "");
    EXPECT_NE(DrawError({1, 2, 53, 4, 5}), "");
    // The two 7s stand first and last, so comparing neighbours alone would miss them.
    EXPECT_NE(DrawError({7, 2, 3, 4, 7}), "");
    EXPECT_NE(DrawError(kNoDraw), "");
}

}  // namespace
}  // namespace tarvex
