// The rows of the record file as the store reads and writes them: a draw's five cards, and the
// statements that change a draw and log the change, prepared once for a whole transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "history/cards.h"
#include "store/record_store.h"
#include "store/sqlite.h"

namespace tarvex {

// The five cards from `firstColumn` on; none when the first is NULL. Codes outside 1..52 read as
// 0, so that a damaged entry can never equal a real draw.
std::optional<Draw> ReadCards(const SqliteStatement& row, int firstColumn);

void BindCards(SqliteStatement& statement, int firstPosition, const std::optional<Draw>& draw);

// The change number the next change takes.
std::int64_t NextChangeNumber(SqliteDb& db);

// The time of a change: UTC, "2024-05-01T18:30:00Z".
std::string NowUtc();

class DrawWriter {
public:
    explicit DrawWriter(SqliteDb& db);

    // Puts the file's draw `index` from `before` to `after` (either may be none: added, taken
    // out), refusing when the file does not hold `before`.
    void Write(int index, const std::optional<Draw>& before, const std::optional<Draw>& after);

    // One line of the change log.
    void Log(std::int64_t change, ChangeKind kind, std::int64_t undoes, int index,
             const std::optional<Draw>& before, const std::optional<Draw>& after,
             const std::string& time);

private:
    SqliteStatement m_current;
    SqliteStatement m_update;
    SqliteStatement m_insert;
    SqliteStatement m_remove;
    SqliteStatement m_log;
};

// Adds a draw to a file being made, with no log line.
void InsertDraw(SqliteStatement& insert, int index, const Draw& draw);
inline constexpr const char* kInsertDrawSql =
    "INSERT INTO draws (draw_index, card1, card2, card3, card4, card5) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)";

}  // namespace tarvex
