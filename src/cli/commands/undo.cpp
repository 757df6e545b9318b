// undo: reverses the newest change not yet undone (a save, an import or an earlier undo's
// target), logged as a change of its own.
#include <CLI/CLI.hpp>
#include <filesystem>

#include "cli/commands/commands.h"
#include "cli/user_record.h"

namespace tarvex {

CommandCheck DefineUndo(CLI::App&) {
    return [] {
        return CommandRun([](CsvWriter& csv) {
            const StorePaths paths = UserStorePaths();
            // With no store made yet there is nothing to undo, and no reason to make one.
            std::error_code ec;
            if (!std::filesystem::exists(paths.file, ec)) {
                throw CommandFailure(paths.file.string() + ": there is no change to undo");
            }
            WritableUserStore user = OpenUserStoreForChanges(paths);
            const UndoReport report = user.store.UndoLastChange();
            FailOnStoreError(report.error);
            csv.Row({"undone", "change"});
            csv.Row({report.undone, report.change});
        });
    };
}

}  // namespace tarvex
