// Every command of tarvex-cli, in the order --help lists them. To add one: write
// commands/NAME.cpp with its Define function, declare it here and add its line to the table in
// commands.cpp.
#pragma once

#include <span>

#include "cli/command.h"

namespace tarvex {

CommandCheck DefineDates(CLI::App& command);
CommandCheck DefineRecord(CLI::App& command);
CommandCheck DefineFrequency(CLI::App& command);

std::span<const CommandDefinition> CliCommands();

}  // namespace tarvex
