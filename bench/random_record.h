// Records of any length for the benchmarks: five different cards picked at random for every
// draw, from a fixed seed, so that every run walks the same record and no card's count follows a
// pattern the figures could take a short cut through.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "core/history/cards.h"

namespace tarvex {

inline std::vector<Draw> RandomDraws(int count, std::uint32_t seed = 19930102) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> card(1, kDeckSize);
    std::vector<Draw> draws(static_cast<std::size_t>(count));
    for (Draw& draw : draws) {
        for (std::size_t i = 0; i < draw.size(); ++i) {
            int code = 0;
            do {
                code = card(generator);
            } while (DrawHas(draw, code));
            draw[i] = static_cast<CardCode>(code);
        }
    }
    return draws;
}

}  // namespace tarvex
