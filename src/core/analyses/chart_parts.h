// The pieces a figure hands to its screen: lines, texts and bars in client pixels, ready to draw.
#pragma once

#include <array>
#include <string>

#include "core/history/bar_chart.h"
#include "core/history/cards.h"
#include "core/history/layout.h"

namespace tarvex {

// counts[c] for card c = 1..52; counts[0] stays unused.
using CardCounts = std::array<int, kDeckSize + 1>;

// A line from its first point to its second (the second point itself is not painted), a text
// with its top left corner at (x, y), blanks included, and a rectangle by its corners, as the
// panel primitive takes it: the record's plain geometry.
using ChartLine = Segment;
using ChartText = PlacedText;
using ChartRect = Box;

// The letter written where a label of one character may replace a wider one: the letter and a
// blank.
inline std::string LetterAndBlank(int code) { return std::string{RankLetter(code), ' '}; }

// A number as the charts and tables write it: right-aligned in `width` characters, padded with
// blanks; a longer number is given whole.
std::string PaddedNumber(int value, int width);

inline constexpr int kLabelAboveTick = 8;  // a scale label's top stands this far above its tick

// The label of a scale mark: `value` right-aligned in `width` characters from x, beside the tick
// at tickY.
inline ChartText ScaleLabel(int x, int tickY, int value, int width) {
    return {x, tickY - kLabelAboveTick, PaddedNumber(value, width)};
}

// Fixed-point with `decimals` decimals, rounded to the nearest, blanks in front up to `width`; a
// longer number is given whole.
std::string FixedText(double value, int decimals, int width);

}  // namespace tarvex
