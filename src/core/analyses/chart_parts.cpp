#include "core/analyses/chart_parts.h"

#include <cstdio>

namespace tarvex {

std::string PaddedNumber(int value, int width) {
    std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < width) {
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    }
    return text;
}

std::string FixedText(double value, int decimals, int width) {
    // Large enough for any double in fixed notation with a few decimals.
    char text[400];
    std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
    return text;
}

}  // namespace tarvex
