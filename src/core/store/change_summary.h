// The change log read for people: which change an undo would reverse, said in words, and the log
// as the rows of a table, newest first.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/store/record_store.h"

namespace tarvex {

// The change the next undo reverses: the newest change that is neither an undo nor undone, as
// RecordStore::UndoLastChange finds it.
struct UndoTarget {
    int change = 0;
    ChangeKind kind = ChangeKind::kSave;
    std::string time;          // when it was made, UTC
    std::vector<int> indexes;  // the draws it touched, ascending
    int added = 0;             // of them, draws it added (the undo takes them out)
};

// None when there is nothing to undo. `log` oldest first, as the store reads it.
std::optional<UndoTarget> NewestUndoable(const std::vector<ChangeEntry>& log);

// "the import of 2026-12-25 01:02:03 UTC (change 4): 3 draws, from Saturday March  1, 1997 (387)
// to Wednesday March  5, 1997 (389)" and so on: what an undo would reverse.
std::string UndoTargetText(const UndoTarget& target);

// "2026-12-25T01:02:03Z" as "2026-12-25 01:02:03 UTC"; any other text as it is.
std::string ChangeTimeText(const std::string& time);

// One row of the change log's table: one draw touched by one change.
struct ChangeRow {
    std::string change;  // "4"
    std::string kind;    // "save", "import", "undo"
    std::string undoes;  // the change an undo reversed, empty otherwise
    std::string index;   // DrawIndex
    std::string date;    // the draw's date
    std::string before;  // "2C 5S TD QH AH", empty for a draw that was new
    std::string after;   // empty for a draw an undo took out
    std::string time;
};

// The log as table rows, newest first (the entries of one change in reverse order too).
std::vector<ChangeRow> ChangeRowsNewestFirst(const std::vector<ChangeEntry>& log);

}  // namespace tarvex
