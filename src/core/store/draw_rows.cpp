#include "core/store/draw_rows.h"

#include <sqlite3.h>

#include <ctime>

namespace tarvex {

std::optional<Draw> ReadCards(const SqliteStatement& row, int firstColumn) {
    if (row.IsNull(firstColumn)) return std::nullopt;
    Draw draw{};
    for (int i = 0; i < kCardsPerDraw; ++i) {
        const std::int64_t code = row.Integer(firstColumn + i);
        draw[static_cast<std::size_t>(i)] =
            static_cast<CardCode>(code >= 1 && code <= kDeckSize ? code : 0);
    }
    return draw;
}

void BindCards(SqliteStatement& statement, int firstPosition, const std::optional<Draw>& draw) {
    for (int i = 0; i < kCardsPerDraw; ++i) {
        if (draw) {
            statement.Bind(firstPosition + i, std::int64_t{(*draw)[static_cast<std::size_t>(i)]});
        } else {
            statement.BindNull(firstPosition + i);
        }
    }
}

std::int64_t NextChangeNumber(SqliteDb& db) {
    return db.QueryInteger("SELECT coalesce(max(change_no), 0) + 1 FROM changes");
}

std::string NowUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void InsertDraw(SqliteStatement& insert, int index, const Draw& draw) {
    insert.Bind(1, std::int64_t{index});
    BindCards(insert, 2, draw);
    insert.Run();
}

namespace {

// Rows a batch statement carries: enough that SQLite's cost per statement fades, few enough that
// its parameters stay far under SQLite's limit.
constexpr std::size_t kBatchRows = 64;
constexpr int kDrawColumns = 6;
constexpr int kLogColumns = 15;

constexpr const char* kInsertDrawsHead =
    "INSERT INTO draws (draw_index, card1, card2, card3, card4, card5) VALUES ";
constexpr const char* kInsertLogHead =
    "INSERT INTO changes (change_no, kind, undoes, draw_index, before1, before2, before3, "
    "before4, before5, after1, after2, after3, after4, after5, time) VALUES ";

std::string BatchSql(const char* head, int columns, std::size_t rows) {
    std::string row = "(";
    for (int i = 0; i < columns; ++i) row += i == 0 ? "?" : ", ?";
    row += ")";
    std::string sql = head;
    for (std::size_t r = 0; r < rows; ++r) sql += (r == 0 ? "" : ", ") + row;
    return sql;
}

[[noreturn]] void NotAsRead(int index) {
    throw SqliteError(0, "draw " + std::to_string(index) + " is not as this program last read it");
}

}  // namespace

ChangeWriter::ChangeWriter(SqliteDb& db, std::int64_t change, ChangeKind kind, std::int64_t undoes)
    : m_db(db), m_change(change), m_kind(kind), m_undoes(undoes), m_time(NowUtc()) {
    m_added.reserve(kBatchRows);
    m_log.reserve(kBatchRows);
}

SqliteStatement& ChangeWriter::Prepared(std::optional<SqliteStatement>& statement,
                                        const std::string& sql) {
    if (!statement) statement.emplace(m_db.Prepare(sql));
    return *statement;
}

void ChangeWriter::Apply(int index, const std::optional<Draw>& before,
                         const std::optional<Draw>& after) {
    if (before) {
        SqliteStatement& statement =
            after ? Prepared(m_update,
                             "UPDATE draws SET card1 = ?2, card2 = ?3, card3 = ?4, card4 = ?5, "
                             "card5 = ?6 WHERE draw_index = ?1 AND card1 = ?7 AND card2 = ?8 AND "
                             "card3 = ?9 AND card4 = ?10 AND card5 = ?11")
                  : Prepared(m_remove,
                             "DELETE FROM draws WHERE draw_index = ?1 AND card1 = ?7 AND "
                             "card2 = ?8 AND card3 = ?9 AND card4 = ?10 AND card5 = ?11");
        statement.Bind(1, std::int64_t{index});
        if (after) BindCards(statement, 2, after);
        BindCards(statement, 7, before);
        statement.Run();
        if (statement.RowsChanged() != 1) NotAsRead(index);
    } else if (after) {
        m_added.emplace_back(index, *after);
        if (m_added.size() == kBatchRows) FlushAdded(kBatchRows);
    }
    m_log.push_back(LogLine{index, before, after});
    if (m_log.size() == kBatchRows) FlushLog(kBatchRows);
}

void ChangeWriter::FlushAdded(std::size_t rows) {
    SqliteStatement& statement =
        rows == 1 ? Prepared(m_insertOne, BatchSql(kInsertDrawsHead, kDrawColumns, 1))
                  : Prepared(m_insertMany, BatchSql(kInsertDrawsHead, kDrawColumns, rows));
    for (std::size_t first = 0; first + rows <= m_added.size(); first += rows) {
        for (std::size_t r = 0; r < rows; ++r) {
            const auto& [index, draw] = m_added[first + r];
            const int position = static_cast<int>(r) * kDrawColumns + 1;
            statement.Bind(position, std::int64_t{index});
            BindCards(statement, position + 1, draw);
        }
        try {
            statement.Run();
        } catch (const SqliteError& e) {
            // The primary key refuses a draw the file already holds.
            if (e.Code() != SQLITE_CONSTRAINT_PRIMARYKEY) throw;
            NotAsRead(m_added[first].first);
        }
    }
    m_added.clear();
}

void ChangeWriter::FlushLog(std::size_t rows) {
    SqliteStatement& statement =
        rows == 1 ? Prepared(m_logOne, BatchSql(kInsertLogHead, kLogColumns, 1))
                  : Prepared(m_logMany, BatchSql(kInsertLogHead, kLogColumns, rows));
    for (std::size_t first = 0; first + rows <= m_log.size(); first += rows) {
        for (std::size_t r = 0; r < rows; ++r) {
            const LogLine& line = m_log[first + r];
            const int position = static_cast<int>(r) * kLogColumns + 1;
            statement.Bind(position, m_change).BindLasting(position + 1, ChangeKindName(m_kind));
            if (m_undoes > 0) {
                statement.Bind(position + 2, m_undoes);
            } else {
                statement.BindNull(position + 2);
            }
            statement.Bind(position + 3, std::int64_t{line.index});
            BindCards(statement, position + 4, line.before);
            BindCards(statement, position + 9, line.after);
            statement.BindLasting(position + 14, m_time);
        }
        statement.Run();
    }
    m_log.clear();
}

void ChangeWriter::Finish() {
    if (!m_added.empty()) FlushAdded(1);
    if (!m_log.empty()) FlushLog(1);
}

}  // namespace tarvex
