// A played ticket of five cards against the draws of a period, as the ticket check shows it: how
// many draws matched 0..5 of its cards beside what pure chance gives over as many draws, and the
// draws that matched two or more, newest first. The figures are tarvex-cli check's own.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "core/analyses/chance.h"
#include "core/entry/entry_slots.h"
#include "core/history/cards.h"

namespace tarvex {

// A draw is listed once it matched this many cards of the ticket.
inline constexpr int kListedMatches = 2;

struct TicketHit {
    int index = 0;  // DrawIndex
    Draw draw{};
    int matches = 0;
};

struct SummaryLine {
    int matches = 0;
    int draws = 0;
    std::string expected;  // "0.35": n C(5, m) C(47, 5 - m) / C(52, 5), rounded as check does
};

// Every match of the period together against its exact law, the figures of `check --total`.
struct TotalLine {
    int draws = 0;
    int matches = 0;
    std::string expected;  // "100.00": draws 25/52
    std::string p;         // "0.0048": twice the smaller tail
};

struct TicketCheck {
    int period = 1;      // 1..6
    int draws = 0;       // the draws of the period the ticket was set against
    int firstIndex = 0;  // the DrawIndex of the oldest of them
    std::array<SummaryLine, kTicketCards + 1> summary{};  // 0..5 matches
    std::vector<TicketHit> hits;  // the draws with kListedMatches or more, newest first
    TotalLine total;
};

// The ticket set against the draws of `period` (1..6) of `archive` (DrawIndex 0 first).
/* ticket: five different cards 1..52; 1 <= period <= 6 */
TicketCheck CheckTicket(std::span<const Draw> archive, const Draw& ticket, int period);

// "127 matches, 100.00 by chance, p 0.0048": the total, short enough for the line under the
// summary.
std::string TicketTotalText(const TotalLine& total);

// The ticket the five slots of a card grid make, ascending; kNoDraw while a slot is empty.
Draw TicketOf(const EntrySlots& slots);

// "Over the 208 newest draws", "Over every draw since January 2, 1993": what a period reads.
/* 1 <= period <= 6 */
std::string TicketPeriodText(int period, int draws);

// The draw's cards as short names ("2C 5S TD QH AH"), in recorded order.
std::string ShortCardsText(const Draw& draw);
// "2C": rank letter, then the suit's initial.
/* 1 <= card <= 52 */
std::string ShortCardName(int card);

}  // namespace tarvex
