#include "cli/cli.h"

#include <charconv>
#include <ostream>
#include <string_view>

#include "analyses/frequency.h"
#include "cli/csv.h"
#include "history/calendar.h"
#include "history/record_csv.h"

namespace tarvex {

namespace {

constexpr int kLastDatedIndex = 99999;

constexpr std::string_view kHelp =
    "Usage: tarvex-cli COMMAND\n"
    "Prints the Tarvex record and its figures as CSV on standard output.\n"
    "\n"
    "Commands:\n"
    "  dates FIRST LAST        index,date for every draw index FIRST..LAST (0..99999)\n"
    "  record                  index,date,card1..card5 for every draw of the record\n"
    "  frequency --period P    card,name,count over period P of the two-year window:\n"
    "                          1 = 208, 2 = 104, 3 = 52, 4 = 26, 5 = 12 newest draws\n"
    "  --help                  this text\n";

struct UsageError {
    std::string message;
};

int ParseNumber(std::string_view text, std::string_view what, int lowest, int highest) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc{} || ptr != end || value < lowest || value > highest) {
        throw UsageError{"bad " + std::string(what) + " '" + std::string(text) + "': expected " +
                         std::to_string(lowest) + ".." + std::to_string(highest)};
    }
    return value;
}

std::string Dates(const std::vector<std::string>& args) {
    if (args.size() != 3) throw UsageError{"dates takes two numbers: FIRST LAST"};
    const int first = ParseNumber(args[1], "FIRST", 0, kLastDatedIndex);
    const int last = ParseNumber(args[2], "LAST", 0, kLastDatedIndex);
    if (last < first) throw UsageError{"LAST " + args[2] + " is before FIRST " + args[1]};
    std::string out = CsvRow({"index", "date"});
    for (int i = first; i <= last; ++i) out += CsvRow({std::to_string(i), DrawDateText(i)});
    return out;
}

std::string Record(const std::vector<std::string>& args) {
    if (args.size() != 1) throw UsageError{"record takes no arguments: '" + args[1] + "'"};
    const DrawRecord record(BuiltinHistory());
    std::string out = CsvRow({"index", "date", "card1", "card2", "card3", "card4", "card5"});
    for (int i = 0; i < record.TotalDraws(); ++i) {
        const Draw& d = record.ArchiveDraw(i);
        out +=
            CsvRow({std::to_string(i), DrawDateText(i), std::to_string(d[0]), std::to_string(d[1]),
                    std::to_string(d[2]), std::to_string(d[3]), std::to_string(d[4])});
    }
    return out;
}

std::string Frequency(const std::vector<std::string>& args) {
    int period = 0;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--period" && i + 1 < args.size()) {
            period = ParseNumber(args[++i], "period", 1, kPeriods);
        } else if (args[i].rfind("--period=", 0) == 0) {
            period = ParseNumber(std::string_view(args[i]).substr(9), "period", 1, kPeriods);
        } else {
            throw UsageError{"bad option for frequency: '" + args[i] + "'"};
        }
    }
    if (period == 0) throw UsageError{"frequency needs --period P (1..5)"};
    const DrawRecord record(BuiltinHistory());
    const FrequencyFigures f = Frequencies(record.Window(), period);
    std::string out = CsvRow({"card", "name", "count"});
    for (int c = 1; c <= kDeckSize; ++c) {
        out += CsvRow({std::to_string(c), CardName(c), std::to_string(f.counts[c])});
    }
    return out;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        if (args.empty()) throw UsageError{"no command given (try --help)"};
        const std::string& command = args[0];
        std::string text;
        if (command == "--help" || command == "-h" || command == "help") {
            text = kHelp;
        } else if (command == "dates") {
            text = Dates(args);
        } else if (command == "record") {
            text = Record(args);
        } else if (command == "frequency") {
            text = Frequency(args);
        } else {
            throw UsageError{"unknown command '" + command + "' (try --help)"};
        }
        out << text;
        out.flush();
        return out ? 0 : 1;
    } catch (const UsageError& e) {
        err << "tarvex-cli: " << e.message << '\n';
        return kCliUsageError;
    }
}

}  // namespace tarvex
