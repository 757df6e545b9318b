// record [--builtin]: every draw of the user's record with its date; the built-in record while
// no draw has been stored yet, or when asked for.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/commands/commands.h"
#include "cli/user_record.h"
#include "core/history/calendar.h"
#include "core/history/draw_history.h"
#include "core/history/record_csv.h"

namespace tarvex {

CommandCheck DefineRecord(CLI::App& command) {
    auto builtin = std::make_shared<bool>(false);
    command.add_flag("--builtin", *builtin, "the record the program was built with");
    return [builtin] {
        return CommandRun([builtin](CsvWriter& csv) {
            const std::vector<Draw> draws =
                *builtin ? BuiltinHistory().archive : UserDraws(UserStorePaths());
            csv.Row({"index", "date", "card1", "card2", "card3", "card4", "card5"});
            for (std::size_t i = 0; i < draws.size(); ++i) {
                const Draw& d = draws[i];
                const int index = static_cast<int>(i);
                csv.Row({index, DrawDateText(index), d[0], d[1], d[2], d[3], d[4]});
            }
        });
    };
}

}  // namespace tarvex
