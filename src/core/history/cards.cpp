/*
 * Names card codes and checks that a draw is five different cards, reporting the first fault with
 * positions counted from 1.
 */
#include "core/history/cards.h"

namespace tarvex {

std::string CardName(int code) {
    std::string name(kSuitNames[static_cast<std::size_t>(CardSuit(code))]);
    name += ' ';
    name += RankLetter(code);
    return name;
}

std::string DrawError(const Draw& draw) {
    for (std::size_t i = 0; i < draw.size(); ++i) {
        if (!IsCard(draw[i])) {
            return "card " + std::to_string(i + 1) + " is " + std::to_string(draw[i]) +
                   ", not a card code 1..52";
        }
        // The cards before this one have already passed IsCard, so a match is a real repeat.
        for (std::size_t j = 0; j < i; ++j) {
            if (draw[j] == draw[i]) {
                return "card " + std::to_string(i + 1) + " repeats card " + std::to_string(j + 1) +
                       " (" + CardName(draw[i]) + ")";
            }
        }
    }
    return {};
}

}  // namespace tarvex
