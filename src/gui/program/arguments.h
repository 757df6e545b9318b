// The program's command line: nothing for the analyser itself, or a request to render one screen
// to a picture file.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/history/cards.h"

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

// What --help prints.
std::string ProgramUsage(int lastScreen);
// The same, followed by the screens SCREEN names, one a line: each number with its caption.
std::string ProgramUsage(int lastScreen, const std::vector<std::pair<int, std::string>>& screens);
// What --version prints: the program's name and version, one line.
std::string ProgramVersion();

}  // namespace tarvex
