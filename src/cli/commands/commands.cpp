#include "cli/commands/commands.h"

namespace tarvex {

namespace {

constexpr CommandDefinition kCommands[] = {
    {"dates", "index,date for every draw index FIRST..LAST", DefineDates},
    {"record", "index,date,card1..card5 for every draw of the record", DefineRecord},
    {"frequency", "card,name,count over one period of the two-year window", DefineFrequency},
};

}  // namespace

std::span<const CommandDefinition> CliCommands() { return kCommands; }

}  // namespace tarvex
