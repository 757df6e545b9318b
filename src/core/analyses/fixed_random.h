// Uniform whole numbers from a fixed seed, the same on every system and every library:
// xoshiro256** (Blackman and Vigna), seeded through splitmix64, and Lemire's multiply-and-shift
// reduction to a range, which needs a division only in the rare case of a rejection. The
// standard library's distributions are left alone: each library picks its own algorithm.
#pragma once

#include <array>
#include <cstdint>

namespace tarvex {

class FixedRandom {
public:
    explicit FixedRandom(std::uint64_t seed) {
        for (std::uint64_t& word : m_state) {
            seed += 0x9E3779B97F4A7C15u;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
            word = z ^ (z >> 31);
        }
    }

    std::uint64_t Next() {
        const std::uint64_t result = RotateLeft(m_state[1] * 5, 7) * 9;
        const std::uint64_t t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = RotateLeft(m_state[3], 45);
        return result;
    }

    /* bound >= 1: a number 0..bound - 1, each as likely */
    std::uint64_t Below(std::uint64_t bound) {
        __extension__ using Wide = unsigned __int128;
        Wide product = Wide{Next()} * bound;
        auto low = static_cast<std::uint64_t>(product);
        if (low < bound) {
            const std::uint64_t threshold = (0 - bound) % bound;  // 2^64 mod bound
            while (low < threshold) {
                product = Wide{Next()} * bound;
                low = static_cast<std::uint64_t>(product);
            }
        }
        return static_cast<std::uint64_t>(product >> 64);
    }

private:
    static constexpr std::uint64_t RotateLeft(std::uint64_t x, int k) {
        return (x << k) | (x >> (64 - k));
    }

    std::array<std::uint64_t, 4> m_state{};
};

}  // namespace tarvex
