#include "core/random/random_cards.h"

#include <chrono>
#include <random>
#include <utility>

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
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(sinceMidnight).count() / 10);
}

Draw SortedRandomCards(const Draw& cards) {
    Draw sorted = cards;
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
        for (std::size_t j = i + 1; j < sorted.size(); ++j) {
            if (sorted[j] < sorted[i]) std::swap(sorted[i], sorted[j]);
        }
    }
    return sorted;
}

std::array<RandomCardPlace, kCardsPerDraw> RandomCardPlaces(const Draw& cards) {
    // Each 71 by 96 picture sits 26 pixels inside its panel's sides and 22 below its top.
    constexpr int kPictureInsetX = 26;
    constexpr int kPictureInsetY = 22;
    constexpr int kPanelWidth = 123;
    constexpr int kPanelHeight = 140;
    constexpr std::array<std::pair<int, int>, kCardsPerDraw> kPanelCorner = {
        {{34, 30}, {146, 218}, {258, 30}, {370, 218}, {483, 30}}};
    std::array<RandomCardPlace, kCardsPerDraw> places{};
    for (std::size_t slot = 0; slot < places.size(); ++slot) {
        const auto [left, top] = kPanelCorner[slot];
        RandomCardPlace& place = places[slot];
        place.card = cards[slot];
        place.panel = {left, top, left + kPanelWidth, top + kPanelHeight};
        place.pictureX = left + kPictureInsetX;
        place.pictureY = top + kPictureInsetY;
        place.picture = "C" + std::to_string(cards[slot]);
    }
    return places;
}

}  // namespace tarvex
