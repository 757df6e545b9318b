// The values the windows of the program share for the whole run. The program makes one and hands
// it to every window it builds; nothing else reaches it.
#pragma once

#include <algorithm>
#include <future>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>

#include "core/history/cards.h"
#include "core/history/draw_history.h"
#include "core/history/picked_draw.h"
#include "core/store/live_record.h"

namespace tarvex {

// The ScreenId of the main window; the screens' own numbers are named with their table.
inline constexpr int kMainScreen = 0;

// What a screen keeps from one visit to the next (the random screen's set): one value per type,
// made on first use and kept for the run. The type is the screen's own, declared where only that
// screen's code sees it, so no other window can read or change it.
class ScreenKeeps {
public:
    template <class T>
    T& Of() {
        std::shared_ptr<void>& kept = m_kept[std::type_index(typeid(T))];
        if (!kept) kept = std::make_shared<T>();
        return *static_cast<T*>(kept.get());
    }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_kept;
};

struct AnalyzerState {
    int screenId = kMainScreen;        // which window is in front: 0 the main window
    int testedCard = 1;                // 1..52, kept across screens
    int period = 1;                    // 1..6, set to 1 by every screen that uses it
    std::optional<LiveRecord> record;  // opened at start-up; saves go through it
    // The record being opened on a thread of its own while the application and the main window
    // are made, when the program started that; the start-up takes it in place of opening one.
    std::future<LiveRecord> openingRecord;

    // The draw picked on a date-selection screen (its CalendarCursor, EntryDraw and EntryTotal),
    // read by the screen it opens. The data-entry screen enters the cards of its window row; when
    // the record changes, the entry date selection takes the pick up to it.
    PickedDraw pickedDraw;

    // What single screens keep from one visit to the next.
    ScreenKeeps keeps;

    // The period a chart of the two-year window reads: period 6 belongs to the skipping table
    // alone.
    int WindowPeriod() const { return std::clamp(period, 1, kPeriods); }

    /* record is open */
    const DrawRecord& Record() const { return record->Record(); }
    int TotalDraws() const { return record ? record->TotalDraws() : 0; }
};

}  // namespace tarvex
