// The font every screen draws its texts in: bundled with the program, so that the layout does not
// depend on the fonts a user has installed.
#pragma once

#include <QFont>

namespace tarvex {

// DejaVu Sans Condensed Bold at a 12-pixel size, the program's stand-in for the system font.
QFont SystemFont();

}  // namespace tarvex
