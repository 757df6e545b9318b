#include "core/record/ticket_check.h"

#include <algorithm>

#include "core/analyses/chart_parts.h"
#include "core/history/draw_history.h"

namespace tarvex {

TicketCheck CheckTicket(std::span<const Draw> archive, const Draw& ticket, int period) {
    TicketCheck check;
    check.period = period;
    const std::span<const Draw> draws = PeriodDraws(archive, period);
    check.draws = static_cast<int>(draws.size());
    check.firstIndex = static_cast<int>(archive.size() - draws.size());
    const auto summary = TicketSummary(draws, ticket);
    for (std::size_t m = 0; m < summary.size(); ++m) {
        check.summary[m] = {summary[m].matches, summary[m].draws,
                            RoundedFraction(summary[m].expectedNumerator, kTicketDenominator,
                                            kMatchesExpectedDecimals)};
    }
    const MatchTotal total = TicketTotal(draws, ticket);
    check.total = {
        total.draws, total.matches,
        RoundedFraction(total.expectedNumerator, kCardShareDenominator, kMatchesExpectedDecimals),
        FixedText(total.p, kTotalPDecimals, 0)};
    const std::vector<int> matches = TicketMatches(draws, ticket);
    for (std::size_t i = matches.size(); i-- > 0;) {
        if (matches[i] < kListedMatches) continue;
        check.hits.push_back({check.firstIndex + static_cast<int>(i), draws[i], matches[i]});
    }
    return check;
}

std::string TicketTotalText(const TotalLine& total) {
    return std::to_string(total.matches) + (total.matches == 1 ? " match, " : " matches, ") +
           total.expected + " by chance, p " + total.p;
}

Draw TicketOf(const EntrySlots& slots) {
    if (EntryInvalid(slots)) return kNoDraw;
    Draw ticket{};
    std::copy(slots.begin(), slots.end(), ticket.begin());
    std::sort(ticket.begin(), ticket.end());
    return ticket;
}

std::string TicketPeriodText(int period, int draws) {
    if (period >= kAllDrawsPeriod) {
        return "Over every draw since January 2, 1993 (" + std::to_string(draws) + ")";
    }
    return "Over the " + std::to_string(draws) + " newest draws";
}

std::string ShortCardName(int card) {
    static constexpr char kSuitInitials[] = "CSDH";
    return {RankLetter(card), kSuitInitials[CardSuit(card)]};
}

std::string ShortCardsText(const Draw& draw) {
    std::string text;
    for (CardCode card : draw) {
        if (!text.empty()) text += ' ';
        text += ShortCardName(card);
    }
    return text;
}

}  // namespace tarvex
