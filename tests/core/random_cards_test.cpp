/*
 * Checks the generation of five random cards from a seed, their sorting for display and their
 * places on the screen. Properties expected of any seed are tried over fixed ranges of seeds, so a
 * failure can be repeated. The clock-based seed is tested apart, and only for its upper bound.
 */
#include "core/random/random_cards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace tarvex {
namespace {

TEST(RandomCards, ASetNeverRepeatsACard) {
    for (std::uint32_t seed = 0; seed < 20000; ++seed) {
        const Draw cards = GenerateRandomCards(seed);
        EXPECT_EQ(DrawError(cards), "") << seed;
        // The set drops duplicates, so a size below 5 means a repeated card.
        ASSERT_EQ(std::set<int>(cards.begin(), cards.end()).size(), 5u) << seed;
    }
}

TEST(RandomCards, EveryCardTurnsUpInEverySlot) {
    // Indexed by slot, then by card code, with index 0 unused. 5000 sets give each card about 96
    // expected hits per slot, so a gap suggests a card the generator can't place there.
    std::array<std::array<bool, kDeckSize + 1>, kCardsPerDraw> seen{};
    for (std::uint32_t seed = 0; seed < 5000; ++seed) {
        const Draw cards = GenerateRandomCards(seed);
        for (std::size_t slot = 0; slot < cards.size(); ++slot) seen[slot][cards[slot]] = true;
    }
    for (std::size_t slot = 0; slot < seen.size(); ++slot) {
        for (int c = 1; c <= kDeckSize; ++c) EXPECT_TRUE(seen[slot][static_cast<std::size_t>(c)]);
    }
}

TEST(RandomCards, TheSameSeedGivesTheSameSet) {
    // 8639999 is the last hundredth of a day, 24 * 60 * 60 * 100 - 1.
    for (std::uint32_t seed : {0u, 1u, 8639999u}) {
        EXPECT_EQ(GenerateRandomCards(seed), GenerateRandomCards(seed)) << seed;
    }
    EXPECT_NE(GenerateRandomCards(1), GenerateRandomCards(2));
}

TEST(RandomCards, TheSeedIsTheTimeOfDayInHundredths) {
    constexpr std::uint32_t kHundredthsPerDay = 24u * 60 * 60 * 100;
    EXPECT_LT(TimeOfDaySeed(), kHundredthsPerDay);
}

TEST(RandomCards, PaintSortsAscendingByCode) {
    struct Case {
        Draw cards;
        Draw sorted;
    };
    const Case cases[] = {
        {{52, 40, 27, 14, 1}, {1, 14, 27, 40, 52}},
        {{1, 14, 27, 40, 52}, {1, 14, 27, 40, 52}},
        {{13, 26, 39, 52, 12}, {12, 13, 26, 39, 52}},
        {{46, 13, 33, 52, 40}, {13, 33, 40, 46, 52}},
    };
    for (const Case& c : cases) EXPECT_EQ(SortedRandomCards(c.cards), c.sorted);
    for (std::uint32_t seed = 0; seed < 2000; ++seed) {
        const Draw cards = GenerateRandomCards(seed);
        const Draw sorted = SortedRandomCards(cards);
        EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end())) << seed;
        // The order check alone would also pass if a card were lost or doubled, so the result is
        // compared with the unsorted cards.
        EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), cards.begin())) << seed;
        // Clubs before Spades before Diamonds before Hearts.
        for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
            // Suits are blocks of 13 consecutive codes, so sorting by code also groups the suits.
            EXPECT_LE(CardSuit(sorted[i]), CardSuit(sorted[i + 1])) << seed;
        }
    }
}

TEST(RandomCards, PlacesZigzagAcrossTheScreen) {
    const auto places = RandomCardPlaces({1, 14, 27, 40, 52});
    // Panels are 123 by 140 and alternate between tops 30 and 218. Left edges step by 112 except
    // the last, 370 to 483, so one constant step would miss it by a pixel.
    const Box panels[] = {{34, 30, 157, 170},
                          {146, 218, 269, 358},
                          {258, 30, 381, 170},
                          {370, 218, 493, 358},
                          {483, 30, 606, 170}};
    const std::pair<int, int> pictures[] = {{60, 52}, {172, 240}, {284, 52}, {396, 240}, {509, 52}};
    const char* names[] = {"C1", "C14", "C27", "C40", "C52"};
    for (std::size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(places[i].panel, panels[i]);
        EXPECT_EQ(places[i].pictureX, pictures[i].first);
        EXPECT_EQ(places[i].pictureY, pictures[i].second);
        EXPECT_EQ(places[i].picture, names[i]);
        // A 71 by 96 picture, 26 in from either side and 22 from top and bottom.
        EXPECT_EQ(places[i].panel.right - (places[i].pictureX + 71), 26);
        EXPECT_EQ(places[i].panel.bottom - (places[i].pictureY + 96), 22);
    }
}

}  // namespace
}  // namespace tarvex
