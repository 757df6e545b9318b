// Cards and draws: the smallest units of the Tarvex record.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvex {

// One card, 1..52; 0 stands for "no card" (an empty entry slot, the row of a draw not yet held).
using CardCode = std::uint8_t;

inline constexpr int kDeckSize = 52;
inline constexpr int kCardsPerDraw = 5;
inline constexpr int kRanksPerSuit = 13;
inline constexpr std::string_view kRankLetters = "23456789TJQKA";
inline constexpr std::array<std::string_view, 4> kSuitNames = {"Clubs", "Spades", "Diamonds",
                                                               "Hearts"};

/* 1 <= code <= 52 for all of these */
constexpr int CardSuit(int code) { return (code - 1) / kRanksPerSuit; }
constexpr int CardRank(int code) { return (code - 1) % kRanksPerSuit; }
constexpr char RankLetter(int code) {
    return kRankLetters[static_cast<std::size_t>(CardRank(code))];
}
constexpr bool IsRedCard(int code) { return code > 26; }
constexpr bool IsCard(int code) { return code >= 1 && code <= kDeckSize; }

// "Clubs 2", "Hearts A": how the companion program names a card.
std::string CardName(int code);

// The five cards of one draw in the order they were recorded.
using Draw = std::array<CardCode, kCardsPerDraw>;

inline constexpr Draw kNoDraw = {0, 0, 0, 0, 0};

// Empty when the draw is five different codes 1..52, otherwise a sentence saying what is wrong.
std::string DrawError(const Draw& draw);

constexpr bool DrawHas(const Draw& draw, int code) {
    for (CardCode c : draw) {
        if (c == code) return true;
    }
    return false;
}

}  // namespace tarvex
