#include "core/store/change_summary.h"

#include <algorithm>
#include <set>

#include "core/history/calendar.h"
#include "core/record/ticket_check.h"

namespace tarvex {

namespace {

std::string DrawAndDate(int index) {
    return DrawDateText(index) + " (" + std::to_string(index) + ")";
}

std::string CardsText(const std::optional<Draw>& draw) {
    return draw ? ShortCardsText(*draw) : std::string();
}

}  // namespace

std::optional<UndoTarget> NewestUndoable(const std::vector<ChangeEntry>& log) {
    std::set<int> undone;
    for (const ChangeEntry& e : log) {
        if (e.kind == ChangeKind::kUndo) undone.insert(e.undoes);
    }
    int target = 0;
    for (const ChangeEntry& e : log) {
        if (e.kind != ChangeKind::kUndo && !undone.contains(e.change)) {
            target = std::max(target, e.change);
        }
    }
    if (target == 0) return std::nullopt;
    UndoTarget found;
    found.change = target;
    for (const ChangeEntry& e : log) {
        if (e.change != target) continue;
        found.kind = e.kind;
        found.time = e.time;
        found.indexes.push_back(e.index);
        if (!e.before) ++found.added;
    }
    std::sort(found.indexes.begin(), found.indexes.end());
    return found;
}

std::string ChangeTimeText(const std::string& time) {
    // "YYYY-MM-DDTHH:MM:SSZ"
    if (time.size() != 20 || time[10] != 'T' || time[19] != 'Z') return time;
    return time.substr(0, 10) + " " + time.substr(11, 8) + " UTC";
}

std::string UndoTargetText(const UndoTarget& target) {
    const std::string what = target.kind == ChangeKind::kImport ? "the import"
                             : target.kind == ChangeKind::kSave ? "the save"
                                                                : "the undo";
    std::string text = what + " of " + ChangeTimeText(target.time) + " (change " +
                       std::to_string(target.change) + "): ";
    const std::size_t n = target.indexes.size();
    if (n == 1) {
        text += "the draw of " + DrawAndDate(target.indexes.front());
    } else {
        text += std::to_string(n) + " draws, from " + DrawAndDate(target.indexes.front()) + " to " +
                DrawAndDate(target.indexes.back());
    }
    if (target.added > 0) {
        text += target.added == static_cast<int>(n)
                    ? (n == 1 ? ", which it added" : ", all of which it added")
                    : ", " + std::to_string(target.added) + " of which it added";
    }
    return text;
}

std::vector<ChangeRow> ChangeRowsNewestFirst(const std::vector<ChangeEntry>& log) {
    std::vector<ChangeRow> rows;
    rows.reserve(log.size());
    for (auto e = log.rbegin(); e != log.rend(); ++e) {
        rows.push_back({std::to_string(e->change), std::string(ChangeKindName(e->kind)),
                        e->undoes > 0 ? std::to_string(e->undoes) : std::string(),
                        std::to_string(e->index), DrawDateText(e->index), CardsText(e->before),
                        CardsText(e->after), ChangeTimeText(e->time)});
    }
    return rows;
}

}  // namespace tarvex
