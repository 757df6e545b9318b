/*
 * Keeps the archive of all draws, the ring of the newest 208 and the window over that ring in
 * step. Draw number n sits at archive index n - 1 and in the slot RingSlotOfDraw(n), so the ring
 * and its counters can be derived from the archive alone. DrawRecord builds its window from the
 * ring, and its store methods finish their checks before they change anything.
 */
#include "core/history/draw_history.h"

#include <utility>

namespace tarvex {

DrawHistory HistoryFromArchive(std::vector<Draw> archive) {
    DrawHistory history;
    const int total = static_cast<int>(archive.size());
    history.archive = std::move(archive);
    if (total == 0) return history;
    history.ringPosition = static_cast<std::uint8_t>(RingSlotOfDraw(total));
    // Taking the position off first leaves an exact multiple of 208. For 416 draws the position is
    // 208 and the wraps are 1, not 2, so TotalDraws gives 416 back.
    history.ringWraps = static_cast<std::uint8_t>((total - history.ringPosition) / kRingSlots);
    const int oldest = total > kRingSlots ? total - kRingSlots + 1 : 1;
    for (int number = oldest; number <= total; ++number) {
        history.RingSlot(RingSlotOfDraw(number)) =
            history.archive[static_cast<std::size_t>(number - 1)];
    }
    return history;
}

std::string HistoryError(const DrawHistory& history) {
    const int total = TotalDraws(history);
    if (history.ringPosition < 1 || history.ringPosition > kRingSlots) {
        return "ring position " + std::to_string(history.ringPosition) + " is not a slot 1..208";
    }
    // Must precede the ring comparison below, which indexes the archive by draw numbers up to
    // total.
    if (static_cast<int>(history.archive.size()) != total) {
        return "the archive holds " + std::to_string(history.archive.size()) +
               " draws but the counters give " + std::to_string(total);
    }
    for (std::size_t i = 0; i < history.archive.size(); ++i) {
        const std::string error = DrawError(history.archive[i]);
        if (!error.empty()) return "draw index " + std::to_string(i) + ": " + error;
    }
    const int oldest = total > kRingSlots ? total - kRingSlots + 1 : 1;
    for (int number = oldest; number <= total; ++number) {
        const int slot = RingSlotOfDraw(number);
        if (history.RingSlot(slot) != history.archive[static_cast<std::size_t>(number - 1)]) {
            return "ring slot " + std::to_string(slot) + " differs from draw index " +
                   std::to_string(number - 1);
        }
    }
    return {};
}

TwoYearWindow BuildTwoYearWindow(const DrawHistory& history) {
    TwoYearWindow window;
    int slot = history.ringPosition;
    for (int row = 1; row <= kWindowRows; ++row) {
        // Steps before reading, so row 1 gets the slot after the newest. With 300 draws the
        // position is 92: row 1 shows slot 93, draw 93, and row 208 shows slot 92, draw 300. In a
        // record under 208 draws the first rows come from unused slots and hold zeros.
        slot = slot + 1;
        if (slot > kRingSlots) slot = 1;
        window.Row(row) = history.RingSlot(slot);
    }
    window.Row(kNewDrawRow) = kNoDraw;
    return window;
}

// The window and the count are computed from m_history, so it must stay declared before them in
// the class.
DrawRecord::DrawRecord(DrawHistory history)
    : m_history(std::move(history)),
      m_window(BuildTwoYearWindow(m_history)),
      m_totalDraws(tarvex::TotalDraws(m_history)) {}

std::string DrawRecord::StoreDraw(int row, const Draw& draw) {
    if (row < 1 || row > kNewDrawRow) {
        return "row " + std::to_string(row) + " is not a row 1..209 of the two-year window";
    }
    return StoreDrawAt(ArchiveIndexOfRow(row), draw);
}

std::string DrawRecord::StoreDrawAt(int index, const Draw& draw) {
    const int row = RowOfArchiveIndex(index);
    // The row check alone is not enough: in a record of 10 draws, row 1 maps to index -198.
    if (index < 0 || row < 1 || row > kNewDrawRow) {
        return "draw index " + std::to_string(index) +
               " is neither one of the 208 newest draws nor the next draw of a record of " +
               std::to_string(m_totalDraws) + " draws";
    }
    if (std::string error = DrawError(draw); !error.empty()) return error;

    if (index == m_totalDraws) {
        if (m_totalDraws >= kMaxDraws) {
            return "the record is full: it holds no more than 32,767 draws, so the draw after "
                   "the newest cannot be stored";
        }
        const int number = m_totalDraws + 1;
        const int slot = RingSlotOfDraw(number);
        // Draw 209 takes slot 1 and completes a pass, giving 1 x 208 + 1. Draw 1 also takes slot
        // 1, but no pass lies behind it.
        const int wraps = m_history.ringWraps + (slot == 1 && number > 1 ? 1 : 0);
        // The one step here that allocates comes first, so if it throws, the ring and counters
        // still match the archive.
        m_history.archive.push_back(draw);
        m_history.RingSlot(slot) = draw;
        m_history.ringPosition = static_cast<std::uint8_t>(slot);
        m_history.ringWraps = static_cast<std::uint8_t>(wraps);
        m_totalDraws = number;
        m_window = BuildTwoYearWindow(m_history);
        return {};
    }

    m_history.archive[static_cast<std::size_t>(index)] = draw;
    m_history.RingSlot(RingSlotOfDraw(index + 1)) = draw;
    m_window.Row(row) = draw;
    return {};
}

}  // namespace tarvex
