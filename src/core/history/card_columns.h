// The 52 card columns under the card charts: each card owns an 11-pixel column, Clubs 2 at the
// left. The rank letter, the suit picture, the bar and the click that picks a card all follow from
// this one geometry, so a pixel and the card it shows can never disagree.
#pragma once

#include "core/history/cards.h"

namespace tarvex {

inline constexpr int kCardColumnWidth = 11;
inline constexpr int kFirstCardColumnLeft = 50;  // the Clubs 2's column, x 50..60
inline constexpr int kCardLetterInset = 1;       // the rank letter stands one pixel in

/* 1 <= code <= 52: the leftmost x of the card's column, where its suit picture starts */
constexpr int CardColumnLeft(int code) {
    return kFirstCardColumnLeft + kCardColumnWidth * (code - 1);
}
/* 1 <= code <= 52: the x of the card's rank letter */
constexpr int CardLetterX(int code) { return CardColumnLeft(code) + kCardLetterInset; }
/* 1 <= code <= 52: the middle of the card's column, where its bar stands */
constexpr int CardColumnX(int code) { return CardColumnLeft(code) + kCardColumnWidth / 2; }

// The card whose column holds x, or 0 left of the first column and right of the last.
constexpr int CardAtX(int x) {
    if (x < CardColumnLeft(1) || x >= CardColumnLeft(kDeckSize) + kCardColumnWidth) return 0;
    return (x - kFirstCardColumnLeft) / kCardColumnWidth + 1;
}

}  // namespace tarvex
