// The record of every draw: the ring of the 208 newest draws, the archive of all draws, and the
// two-year window the analyses read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/history/cards.h"

namespace tarvex {

inline constexpr int kRingSlots = 208;
inline constexpr int kWindowRows = 208;  // rows 1..208 hold the newest draws, oldest first
inline constexpr int kNewDrawRow = 209;  // the draw after the newest, not yet recorded

// The draw counters are 16-bit signed numbers: the record never grows past this many draws.
inline constexpr int kMaxDraws = 32767;

// Window row k (1..209) of a record of `totalDraws` draws shows the draw with this DrawIndex; row
// 209 is the DrawIndex the next draw will take. The two functions are each other's inverse, so a
// draw picked by its index keeps its identity when the record grows and the rows move on.
constexpr int DrawIndexOfWindowRow(int totalDraws, int row) {
    return totalDraws - kNewDrawRow + row;
}
constexpr int WindowRowOfDrawIndex(int totalDraws, int index) {
    return index - totalDraws + kNewDrawRow;
}

struct DrawHistory {
    std::uint8_t ringPosition = 0;              // ring slot of the newest draw, 1..208
    std::uint8_t ringWraps = 0;                 // passes completed through slot 208
    std::array<Draw, kRingSlots> recentRing{};  // slot s lives at recentRing[s - 1]
    std::vector<Draw> archive;                  // DrawIndex 0 first

    const Draw& RingSlot(int slot) const { return recentRing[static_cast<std::size_t>(slot - 1)]; }
    Draw& RingSlot(int slot) { return recentRing[static_cast<std::size_t>(slot - 1)]; }
};

/* number >= 1: the ring slot that holds the draw with that number */
constexpr int RingSlotOfDraw(int number) { return (number - 1) % kRingSlots + 1; }

// RingWraps x 208 + RingPosition: the number of the newest draw.
constexpr int TotalDraws(const DrawHistory& history) {
    return history.ringWraps * kRingSlots + history.ringPosition;
}

// Lays out an archive by the placement rule: the ring and both counters follow from it.
DrawHistory HistoryFromArchive(std::vector<Draw> archive);

// Empty when every invariant holds (valid draws, ring equal to the archive, counters equal to its
// length), otherwise the first broken one.
std::string HistoryError(const DrawHistory& history);

class TwoYearWindow {
public:
    /* 1 <= k <= 209 */
    const Draw& Row(int k) const { return m_rows[static_cast<std::size_t>(k - 1)]; }
    Draw& Row(int k) { return m_rows[static_cast<std::size_t>(k - 1)]; }

private:
    std::array<Draw, kNewDrawRow> m_rows{};
};

// Row 1 receives the slot after the newest (the oldest of the 208), row 208 the newest; row 209 is
// the empty row of the next draw.
TwoYearWindow BuildTwoYearWindow(const DrawHistory& history);

// Period 1..5: the last 208, 104, 52, 26, 12 draws; period 6: every draw since the first.
inline constexpr int kPeriods = 5;
inline constexpr int kAllDrawsPeriod = 6;

/* 1 <= period <= 6 */
constexpr int PeriodStartRow(int period) {
    constexpr std::array<int, 7> kStart = {0, 1, 105, 157, 183, 197, 209};
    return kStart[static_cast<std::size_t>(period)];
}
/* 1 <= period <= 5 */
constexpr int PeriodLength(int period) { return kNewDrawRow - PeriodStartRow(period); }
/* 1 <= period <= 5 */
constexpr int PeriodSegmentLength(int period) { return PeriodLength(period) / 2; }

// The history together with its window and count, kept in agreement by every change.
class DrawRecord {
public:
    explicit DrawRecord(DrawHistory history);

    const DrawHistory& History() const { return m_history; }
    const TwoYearWindow& Window() const { return m_window; }
    int TotalDraws() const { return m_totalDraws; }

    /* 0 <= index < TotalDraws() */
    const Draw& ArchiveDraw(int index) const {
        return m_history.archive[static_cast<std::size_t>(index)];
    }
    /* 1 <= k <= 209 */
    const Draw& WindowRow(int k) const { return m_window.Row(k); }
    /* the DrawIndex shown in window row k; may be negative in a record shorter than 209 draws */
    int ArchiveIndexOfRow(int k) const { return DrawIndexOfWindowRow(m_totalDraws, k); }
    /* the window row that shows DrawIndex `index` now; 209 for the next draw, TotalDraws() */
    int RowOfArchiveIndex(int index) const { return WindowRowOfDrawIndex(m_totalDraws, index); }

    // Stores the draw with DrawIndex `index`: one of the 208 newest (TotalDraws() - 208 ..
    // TotalDraws() - 1) changes that draw in the window, the ring and the archive together;
    // TotalDraws() adds the next draw to the record and rebuilds the window, whose row 209 is empty
    // again. Returns an empty string on success, otherwise the reason the draw was refused, and the
    // record is unchanged.
    std::string StoreDrawAt(int index, const Draw& draw);

    // The same by window row 1..209 of the window as it stands now.
    std::string StoreDraw(int row, const Draw& draw);

private:
    DrawHistory m_history;
    TwoYearWindow m_window;
    int m_totalDraws = 0;
};

}  // namespace tarvex
