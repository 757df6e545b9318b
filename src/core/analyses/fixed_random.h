// Uniform whole numbers from a fixed seed, the same on every system: the 64-bit Mersenne
// Twister's sequence is fixed by the C++ standard, and the reduction to a range is done here
// rather than by a library's distribution, whose algorithm each library picks for itself.
#pragma once

#include <cstdint>
#include <limits>
#include <random>

namespace tarvex {

class FixedRandom {
public:
    explicit FixedRandom(std::uint64_t seed) : m_engine(seed) {}

    /* bound >= 1: a number 0..bound - 1, each as likely */
    std::uint64_t Below(std::uint64_t bound) {
        constexpr std::uint64_t kAll = std::numeric_limits<std::uint64_t>::max();
        const std::uint64_t limit = kAll - kAll % bound;  // the values past it would favour some
        std::uint64_t v = 0;
        do {
            v = m_engine();
        } while (v >= limit);
        return v % bound;
    }

private:
    std::mt19937_64 m_engine;
};

}  // namespace tarvex
