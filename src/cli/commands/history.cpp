// history: every change made to the user's record, oldest first, with the cards before and after,
// written row by row as the log is read.
#include <CLI/CLI.hpp>

#include "cli/commands/commands.h"
#include "cli/user_record.h"
#include "core/history/calendar.h"

namespace tarvex {

namespace {

// Card `i` of a draw, or an empty field where there is no draw.
CsvCell CardCell(const std::optional<Draw>& draw, std::size_t i) {
    if (draw) return CsvCell((*draw)[i]);
    return CsvCell("");
}

void WriteEntry(CsvWriter& csv, const ChangeEntry& e) {
    const auto& b = e.before;
    const auto& a = e.after;
    csv.Row({e.change, ChangeKindName(e.kind), e.undoes > 0 ? CsvCell(e.undoes) : CsvCell(""),
             e.index, DrawDateText(e.index), CardCell(b, 0), CardCell(b, 1), CardCell(b, 2),
             CardCell(b, 3), CardCell(b, 4), CardCell(a, 0), CardCell(a, 1), CardCell(a, 2),
             CardCell(a, 3), CardCell(a, 4), e.time});
}

}  // namespace

CommandCheck DefineHistory(CLI::App&) {
    return [] {
        return CommandRun([](CsvWriter& csv) {
            const std::optional<RecordStore> store = ReadUserStore(UserStorePaths());
            csv.Row({"change", "kind", "undoes", "index", "date", "before1", "before2", "before3",
                     "before4", "before5", "after1", "after2", "after3", "after4", "after5",
                     "time"});
            if (!store) return;
            const std::string error =
                store->ForEachChange([&](const ChangeEntry& e) { WriteEntry(csv, e); });
            FailOnStoreError(error);
        });
    };
}

}  // namespace tarvex
