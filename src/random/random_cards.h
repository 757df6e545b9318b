// Five different random cards.
#pragma once

#include <cstdint>

#include "history/cards.h"

namespace tarvex {

// Fills the five slots in order from a generator seeded with `seed`; a card equal to an earlier
// slot's is drawn again for the same slot.
Draw GenerateRandomCards(std::uint32_t seed);

// The seed the program uses: the time of day in hundredths of a second.
std::uint32_t TimeOfDaySeed();

}  // namespace tarvex
