// The fourteen colours the screens draw with.
#pragma once

#include <QColor>

namespace tarvex {

// Colour constants shared by the files that include them, with a lookup that picks a card's red or
// black from its code.
inline const QColor kBlack{0, 0, 0};
inline const QColor kRed{255, 0, 0};
inline const QColor kLightGrey{192, 192, 192};
inline const QColor kDarkBlue{0, 0, 127};
inline const QColor kBlue{0, 0, 255};
inline const QColor kDarkGreen{0, 127, 0};
inline const QColor kGreen{0, 255, 0};
inline const QColor kCyan{0, 255, 255};
inline const QColor kDarkRed{127, 0, 0};
inline const QColor kDarkMagenta{127, 0, 127};
inline const QColor kViolet{127, 0, 255};
inline const QColor kGrey{127, 127, 127};
inline const QColor kMagenta{255, 0, 255};
inline const QColor kYellow{255, 255, 0};

// Codes count from 1 with thirteen to a suit: 26 ends the second suit and is black, 27 begins the
// third and is red.
inline const QColor& CardColour(int code) { return code > 26 ? kRed : kBlack; }

}  // namespace tarvex
