// export FILE: the user's record as a transfer CSV, written whole or not at all. Reading only,
// so a backup can be taken while the program runs.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/commands/commands.h"
#include "cli/user_record.h"
#include "core/history/record_csv.h"

namespace tarvex {

CommandCheck DefineExport(CLI::App& command) {
    auto file = std::make_shared<std::string>();
    command.add_option("FILE", *file, "the CSV file to write (replaced whole)")->required();
    return [file] {
        if (file->empty()) throw UsageError("FILE is empty");
        return CommandRun([file](CsvWriter&) {
            const StorePaths paths = UserStorePaths();
            const std::optional<RecordStore> store = ReadUserStore(paths);
            const std::string error =
                store ? store->ExportCsv(*file)
                      : ExportTransferCsv(BuiltinHistory().archive, *file, paths.file);
            FailOnStoreError(error);
        });
    };
}

}  // namespace tarvex
