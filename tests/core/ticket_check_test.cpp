// The ticket check's figures: what tarvex-cli check prints for the same ticket and period, the
// ticket a card grid makes, and the short texts the screen shows.
#include "core/record/ticket_check.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/history/draw_history.h"

namespace tarvex {
namespace {

// The rows of a tarvex-cli run, split at commas, the header left out; quoted fields are kept
// with their quotes (only a date has any).
std::vector<std::vector<std::string>> CliRows(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCli(args, out, err), 0) << err.str();
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(out.str());
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        if (line.ends_with('\r')) line.pop_back();
        std::vector<std::string> fields;
        std::string field;
        bool quoted = false;
        for (char c : line) {
            if (c == '"') quoted = !quoted;
            if (c == ',' && !quoted) {
                fields.push_back(field);
                field.clear();
            } else {
                field += c;
            }
        }
        fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

std::string TicketArgument(const Draw& ticket) {
    std::string text;
    for (CardCode c : ticket) text += (text.empty() ? "" : ",") + std::to_string(c);
    return text;
}

TEST(TicketCheck, FiguresAreThoseOfTheCommandLine) {
    const std::vector<Draw>& archive = BuiltinHistory().archive;
    // Tickets with no, few and many hits in the built-in record, and one given out of order.
    const Draw tickets[] = {{1, 14, 27, 40, 52}, {5, 4, 3, 2, 1}, {13, 26, 39, 45, 52}};
    for (const Draw& ticket : tickets) {
        for (int period = 1; period <= kAllDrawsPeriod; ++period) {
            const std::string p = std::to_string(period);
            const std::string t = TicketArgument(ticket);
            const TicketCheck check = CheckTicket(archive, ticket, period);
            SCOPED_TRACE(t + " period " + p);

            const auto summary = CliRows({"check", t, "--period", p, "--summary"});
            ASSERT_EQ(summary.size(), check.summary.size());
            int total = 0;
            for (std::size_t m = 0; m < summary.size(); ++m) {
                const SummaryLine& line = check.summary[m];
                EXPECT_EQ(summary[m],
                          (std::vector<std::string>{std::to_string(line.matches),
                                                    std::to_string(line.draws), line.expected}));
                total += line.draws;
            }
            EXPECT_EQ(total, check.draws);

            // Every draw of the period, oldest first; the screen lists those with two or more
            // matches, newest first.
            const auto draws = CliRows({"check", t, "--period", p});
            ASSERT_EQ(static_cast<int>(draws.size()), check.draws);
            EXPECT_EQ(std::stoi(draws.front()[0]), check.firstIndex);
            std::vector<std::pair<int, int>> listed;
            for (auto row = draws.rbegin(); row != draws.rend(); ++row) {
                const int matches = std::stoi((*row)[2]);
                if (matches >= kListedMatches) listed.emplace_back(std::stoi((*row)[0]), matches);
            }
            std::vector<std::pair<int, int>> hits;
            for (const TicketHit& h : check.hits) {
                hits.emplace_back(h.index, h.matches);
                EXPECT_EQ(h.draw, archive[static_cast<std::size_t>(h.index)]);
            }
            EXPECT_EQ(hits, listed);
        }
    }
}

TEST(TicketCheck, AGridMakesATicketOnlyOfFiveCards) {
    EXPECT_EQ(TicketOf({0, 0, 0, 0, 0}), kNoDraw);
    EXPECT_EQ(TicketOf({0, 3, 9, 27, 52}), kNoDraw);
    EXPECT_EQ(TicketOf({52, 3, 27, 9, 1}), (Draw{1, 3, 9, 27, 52}));
}

TEST(TicketCheck, ShortTexts) {
    EXPECT_EQ(ShortCardName(1), "2C");
    EXPECT_EQ(ShortCardName(13), "AC");
    EXPECT_EQ(ShortCardName(23), "JS");
    EXPECT_EQ(ShortCardName(35), "TD");
    EXPECT_EQ(ShortCardName(52), "AH");
    EXPECT_EQ(ShortCardsText({1, 14, 27, 40, 52}), "2C 2S 2D 2H AH");
    EXPECT_EQ(TicketPeriodText(1, 208), "Over the 208 newest draws");
    EXPECT_EQ(TicketPeriodText(5, 12), "Over the 12 newest draws");
    EXPECT_EQ(TicketPeriodText(6, 387), "Over every draw since January 2, 1993 (387)");
}

}  // namespace
}  // namespace tarvex
