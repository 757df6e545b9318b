// The rows of the record file as the store reads and writes them: a draw's five cards, and the
// statements that change a draw and log the change, prepared once for a whole transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/history/cards.h"
#include "core/store/record_store.h"
#include "core/store/sqlite.h"

namespace tarvex {

// The five cards from `firstColumn` on; none when the first is NULL. Codes outside 1..52 read as
// 0, so that a damaged entry can never equal a real draw.
std::optional<Draw> ReadCards(const SqliteStatement& row, int firstColumn);

void BindCards(SqliteStatement& statement, int firstPosition, const std::optional<Draw>& draw);

// The change number the next change takes.
std::int64_t NextChangeNumber(SqliteDb& db);

// The time of a change: UTC, "2024-05-01T18:30:00Z".
std::string NowUtc();

// One change to the file: the draws it writes and its lines of the log, all under one change
// number and one time, inside a transaction the caller holds. Added draws and log lines go to
// SQLite many rows to a statement; Finish() sends what is left and must come before the commit.
class ChangeWriter {
public:
    ChangeWriter(SqliteDb& db, std::int64_t change, ChangeKind kind, std::int64_t undoes = 0);

    // Puts the file's draw `index` from `before` to `after` (either may be none: added, taken
    // out) and logs it. A draw is changed or taken out only where the file holds `before`, and
    // added only where it holds none: a file changed behind this program's back fails the
    // transaction.
    void Apply(int index, const std::optional<Draw>& before, const std::optional<Draw>& after);
    void Finish();

private:
    struct LogLine {
        int index = 0;
        std::optional<Draw> before;
        std::optional<Draw> after;
    };

    SqliteStatement& Prepared(std::optional<SqliteStatement>& statement, const std::string& sql);
    void FlushAdded(std::size_t rows);
    void FlushLog(std::size_t rows);

    SqliteDb& m_db;
    std::int64_t m_change;
    ChangeKind m_kind;
    std::int64_t m_undoes;
    std::string m_time;
    std::vector<std::pair<int, Draw>> m_added;  // not yet sent
    std::vector<LogLine> m_log;                 // not yet sent
    std::optional<SqliteStatement> m_update, m_remove, m_insertOne, m_insertMany, m_logOne,
        m_logMany;
};

// Adds a draw to a file being made, with no log line.
void InsertDraw(SqliteStatement& insert, int index, const Draw& draw);
inline constexpr const char* kInsertDrawSql =
    "INSERT INTO draws (draw_index, card1, card2, card3, card4, card5) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6)";

}  // namespace tarvex
