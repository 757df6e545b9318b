/*
 * Draws distinct cards by rejecting repeats, and takes a seed from the clock.
 */
#include "random/random_cards.h"

#include <chrono>
#include <random>

namespace tarvex {

Draw GenerateRandomCards(std::uint32_t seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> card(0, kDeckSize - 1);
    Draw draw = kNoDraw;
    for (std::size_t slot = 0; slot < draw.size(); ++slot) {
        bool repeated = true;
        while (repeated) {
            draw[slot] = static_cast<CardCode>(card(generator) + 1);
            repeated = false;
            // Just the slots already filled are compared, so the starting values never count as
            // repeats.
            for (std::size_t earlier = 0; earlier < slot; ++earlier) {
                repeated = repeated || draw[earlier] == draw[slot];
            }
        }
    }
    return draw;
}

std::uint32_t TimeOfDaySeed() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto sinceMidnight = now - floor<days>(now);
    // Counted from midnight UTC: 01:00:00.250 is 3600250 ms and gives 360025; the day's last value
    // is 8639999.
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(sinceMidnight).count() / 10);
}

}  // namespace tarvex
