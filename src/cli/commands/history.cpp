// history: every change made to the user's record, oldest first, with the cards before and after.
#include <CLI/CLI.hpp>

#include "cli/commands/commands.h"
#include "cli/user_record.h"

namespace tarvex {

CommandCheck DefineHistory(CLI::App&) {
    return [] {
        return CommandRun([](CsvWriter& csv) {
            const std::optional<RecordStore> store = ReadUserStore(UserStorePaths());
            ChangeLog log;
            if (store) log = store->Changes();
            if (!log.error.empty()) throw CommandFailure(log.error);
            csv.Rows(ChangeLogCsv(log.entries));
        });
    };
}

}  // namespace tarvex
