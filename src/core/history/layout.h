// Plain geometry that a figure hands to its screen: a text at its top left corner, a line, a
// rectangle by two corners. Client pixels of the 640 by 440 canvas.
#pragma once

#include <string>

namespace tarvex {

struct PlacedText {
    int x = 0;
    int y = 0;
    std::string text;

    friend bool operator==(const PlacedText&, const PlacedText&) = default;
};

struct Segment {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    friend bool operator==(const Segment&, const Segment&) = default;
};

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;

    friend bool operator==(const Box&, const Box&) = default;
};

// The x a pending click holds when no pick is pending (the conjunction chart's and the data-entry
// grid's), right of every pick area.
inline constexpr int kNoPick = 1000;

// The outline that frames the screens drawn without a panel, each in its own colour.
inline constexpr Box kScreenOutline = {1, 1, 636, 438};
inline constexpr int kScreenOutlineWidth = 3;

}  // namespace tarvex
