// record: every draw of the built-in record with its date.
#include <CLI/CLI.hpp>

#include "cli/commands/commands.h"
#include "history/calendar.h"
#include "history/draw_history.h"
#include "history/record_csv.h"

namespace tarvex {

CommandCheck DefineRecord(CLI::App&) {
    return [] {
        return CommandRun([](CsvWriter& csv) {
            const DrawRecord record(BuiltinHistory());
            csv.Row({"index", "date", "card1", "card2", "card3", "card4", "card5"});
            for (int i = 0; i < record.TotalDraws(); ++i) {
                const Draw& d = record.ArchiveDraw(i);
                csv.Row({i, DrawDateText(i), d[0], d[1], d[2], d[3], d[4]});
            }
        });
    };
}

}  // namespace tarvex
