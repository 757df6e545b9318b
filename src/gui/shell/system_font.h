// The font every screen draws its texts in: bundled with the program, so that the layout does not
// depend on the fonts a user has installed.
#pragma once

#include <QFont>

namespace tarvex {

// DejaVu Sans Condensed Bold at a 12-pixel size, the program's stand-in for the system font.
QFont SystemFont();

// Loads the desktop's font configuration (fontconfig's files and caches, which every use of a font
// needs first) on a thread of its own, while the application starts; the first SystemFont waits
// for it. Without it the first font asked for loads the configuration itself. Called before the
// application is made, once.
void StartLoadingFontConfiguration();

}  // namespace tarvex
