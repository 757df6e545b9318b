// Five different random cards.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/history/cards.h"
#include "core/history/layout.h"

namespace tarvex {

// Fills the five slots in order from a generator seeded with `seed`; a card equal to an earlier
// slot's is drawn again for the same slot.
Draw GenerateRandomCards(std::uint32_t seed);

// The seed the program uses: the time of day in hundredths of a second.
std::uint32_t TimeOfDaySeed();

// The set in ascending code order, by the exchanges the screen makes before it paints (for i < j,
// slots i and j change places when j holds the lower code); the screen stores the order back.
Draw SortedRandomCards(const Draw& cards);

// One of the five card places: a panel of width 5 and the card picture inside it.
struct RandomCardPlace {
    CardCode card = 0;
    Box panel;
    int pictureX = 0, pictureY = 0;
    std::string picture;  // "C1".."C52"
};

// The places of a set, slot 1 to 5: slots 1, 3 and 5 in the upper row, 2 and 4 lower down.
std::array<RandomCardPlace, kCardsPerDraw> RandomCardPlaces(const Draw& cards);

}  // namespace tarvex
