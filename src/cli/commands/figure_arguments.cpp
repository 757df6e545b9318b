/*
 * Reads the record for the figure commands and adds and parses the options they share. Every
 * reading goes to the user's store again and nothing is kept between calls, so a command should
 * take its draws and their count from a single call. The Add functions bind text before the parse;
 * the matching Parse functions turn it into numbers afterwards, inside the check.
 */
#include "cli/commands/figure_arguments.h"

#include <CLI/CLI.hpp>
#include <stdexcept>

#include "cli/command.h"
#include "cli/user_record.h"
#include "core/history/record_csv.h"

namespace tarvex {

std::shared_ptr<const DrawRecord> FigureRecord() {
    // The user's record, as the program shows it; the built-in one while none is stored yet.
    return std::make_shared<const DrawRecord>(HistoryFromArchive(UserDraws(UserStorePaths())));
}

TwoYearWindow WindowDraws::Window() const {
    // A record of just these draws lays them out in the same rows: row 1 the oldest of them, row
    // 208 the newest, row 209 empty.
    return BuildTwoYearWindow(HistoryFromArchive(draws));
}

WindowDraws FigureWindowDraws() {
    UserDrawRun run = UserDraws(UserStorePaths(), DrawRun::Newest(kWindowRows));
    // The count travels with the draws because it cannot be told from them: the vector stops at
    // the newest 208, however long the record is.
    return WindowDraws{std::move(run.draws), run.totalDraws};
}

PeriodReading FigurePeriodDraws(int period) {
    if (period == kAllDrawsPeriod) {
        auto record = FigureRecord();
        const int total = record->TotalDraws();
        // This pointer shares ownership of the record but points at the archive inside it, so the
        // draws are not copied and the record lives as long as anyone holds them.
        return {std::shared_ptr<const std::vector<Draw>>(record, &record->History().archive),
                total};
    }
    WindowDraws window = FigureWindowDraws();
    return {std::make_shared<const std::vector<Draw>>(std::move(window.draws)), window.totalDraws};
}

UserDrawRun FigureDrawRun(int first, int count) {
    return UserDraws(UserStorePaths(), DrawRun::From(first, count));
}

int NewestDrawIndex(const DrawRecord& record) { return NewestDrawIndex(record.TotalDraws()); }

int NewestDrawIndex(int totalDraws) {
    // Without this an empty record would give -1, which callers would then use as the top of a
    // range that starts at 0.
    if (totalDraws == 0) throw std::runtime_error("the record holds no draw");
    return totalDraws - 1;
}

void AddCardOption(CLI::App& command, std::string& text) {
    command
        .add_option("--card", text,
                    "C = 1..52: the card's code, 1..13 Clubs 2..A, 14..26 Spades, 27..39 "
                    "Diamonds, 40..52 Hearts")
        ->type_name("C")
        ->required();
}

int ParseCard(const std::string& text) { return ParseWholeNumber(text, "card", 1, kDeckSize); }

void AddPeriodOption(CLI::App& command, std::string& text, int highest) {
    // Every bound other than kAllDrawsPeriod gets the text for 1..5, so the help is true only for
    // kPeriods and kAllDrawsPeriod. The same bound has to be passed to ParsePeriod, or the help
    // and the check disagree.
    const char* help =
        highest == kAllDrawsPeriod
            ? "P = 1..6: the newest 208, 104, 52, 26 or 12 draws, or every draw since the first"
            : "P = 1..5: the newest 208, 104, 52, 26 or 12 draws of the two-year window";
    command.add_option("--period", text, help)->type_name("P")->required();
}

int ParsePeriod(const std::string& text, int highest) {
    return ParseWholeNumber(text, "period", 1, highest);
}

}  // namespace tarvex
