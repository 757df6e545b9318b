// The table of the program's thirteen screens, above the screens it builds.
#pragma once

#include <span>

#include "shell/screen_table.h"

namespace tarvex {

std::span<const ScreenRow> ProgramScreens();

}  // namespace tarvex
