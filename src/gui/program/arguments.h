// The program's command line: nothing for the analyser itself, or a request to render one screen
// to a picture file.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/history/cards.h"
#include "gui/shell/screen_table.h"

namespace tarvex {

inline constexpr int kLargestRenderScale = 8;

struct ProgramArguments {
    bool help = false;
    bool version = false;
    bool render = false;
    int screen = 0;  // 0 is the main window
    std::string file;
    int card = 1;
    int period = 1;
    int scale = 1;
    int drawIndex = -1;  // -1: the screen's own
    int windowRow = -1;
    Draw cards = kNoDraw;
};

// Reads the arguments after the program's name; SCREEN is 0 (the main window) up to `lastScreen`.
// Returns an empty string when they are good, otherwise one line saying what is wrong (what it
// repeats of the command line escaped).
std::string ParseProgramArguments(const std::vector<std::string>& args, int lastScreen,
                                  ProgramArguments& out);

// What --help prints, with the screens --render takes (the main window's row among them): their
// numbers and captions, and which of them read --draw, --row or --cards.
std::string ProgramUsage(std::span<const ScreenRow> screens);
// What --version prints: the program's name and version, one line.
std::string ProgramVersion();

}  // namespace tarvex
