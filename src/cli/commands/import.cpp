// import FILE: adds or changes draws from a transfer CSV, all in one change or none at all. Every
// row with a problem is named on standard error by its line; then nothing has changed.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/commands/commands.h"
#include "cli/user_record.h"
#include "core/store/import_preview.h"

namespace tarvex {

CommandCheck DefineImport(CLI::App& command) {
    auto file = std::make_shared<std::string>();
    command.add_option("FILE", *file, "a CSV file as export writes it")->required();
    return [file] {
        if (file->empty()) throw UsageError("FILE is empty");
        return CommandRun([file](CsvWriter& csv) {
            WritableUserStore user = OpenUserStoreForChanges(UserStorePaths());
            const ImportReport report = user.store.ImportCsvFile(*file);
            FailOnStoreError(report.error);
            if (report.problemCount > 0) {
                throw CommandFailure(
                    ImportProblemLines(report.problems, report.problemCount, *file));
            }
            csv.Row({"added", "changed", "unchanged", "change"});
            csv.Row({report.added, report.changed, report.unchanged, report.change});
        });
    };
}

}  // namespace tarvex
