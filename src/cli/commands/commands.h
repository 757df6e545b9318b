// Every command of tarvex-cli, in the order --help lists them.
//
// To add a command: write commands/NAME.cpp (CMake picks it up) with its Define function, declare
// the function here and add its line to the table in commands.cpp. The Define function adds the
// arguments, bound as text to storage the check owns; the check turns them into values (throwing
// UsageError, with ParseWholeNumber for numbers) and returns the run, which only writes rows:
//
//   CommandCheck DefineOverdue(CLI::App& command) {
//       auto period = std::make_shared<std::string>();
//       command.add_option("--period", *period, "P = 1..5")->type_name("P")->required();
//       return [period] {
//           const int p = ParseWholeNumber(*period, "period", 1, kPeriods);
//           return CommandRun([p](CsvWriter& csv) {
//               csv.Row({"card", "name", "draws since"});
//               for (int c = 1; c <= kDeckSize; ++c) csv.Row({c, CardName(c), ...});
//           });
//       };
//   }
#pragma once

#include <span>

#include "cli/command.h"

namespace tarvex {

CommandCheck DefineDates(CLI::App& command);
CommandCheck DefineRecord(CLI::App& command);
CommandCheck DefineFrequency(CLI::App& command);
CommandCheck DefineRegression(CLI::App& command);
CommandCheck DefineConjunction(CLI::App& command);
CommandCheck DefineOverdue(CLI::App& command);
CommandCheck DefineSkipping(CLI::App& command);
CommandCheck DefineChance(CLI::App& command);
CommandCheck DefineCheck(CLI::App& command);
CommandCheck DefineRandomness(CLI::App& command);
CommandCheck DefineBacktest(CLI::App& command);
CommandCheck DefineChart(CLI::App& command);
CommandCheck DefineTrend(CLI::App& command);
CommandCheck DefineExport(CLI::App& command);
CommandCheck DefineImport(CLI::App& command);
CommandCheck DefineHistory(CLI::App& command);
CommandCheck DefineUndo(CLI::App& command);

std::span<const CommandDefinition> CliCommands();

}  // namespace tarvex
