/*
 * Moves draws between memory and SQLite rows and records changes to them. DrawWriter prepares its
 * statements once; Write compares the stored row with what the caller expects before changing it,
 * and Log adds a row to the changes table. They are separate calls, so Write alone leaves no
 * record. A missing draw is an empty optional in memory and nulls in the log.
 */
#include "store/draw_rows.h"

#include <ctime>

namespace tarvex {

std::optional<Draw> ReadCards(const SqliteStatement& row, int firstColumn) {
    // The first card column alone decides whether there is a draw.
    if (row.IsNull(firstColumn)) return std::nullopt;
    Draw draw{};
    for (int i = 0; i < kCardsPerDraw; ++i) {
        const std::int64_t code = row.Integer(firstColumn + i);
        // A code outside 1 to kDeckSize is read as 0.
        draw[static_cast<std::size_t>(i)] =
            static_cast<CardCode>(code >= 1 && code <= kDeckSize ? code : 0);
    }
    return draw;
}

void BindCards(SqliteStatement& statement, int firstPosition, const std::optional<Draw>& draw) {
    for (int i = 0; i < kCardsPerDraw; ++i) {
        if (draw) {
            // Cards take consecutive positions: a first position of 5 fills 5 to 9.
            statement.Bind(firstPosition + i, std::int64_t{(*draw)[static_cast<std::size_t>(i)]});
        } else {
            statement.BindNull(firstPosition + i);
        }
    }
}

std::int64_t NextChangeNumber(SqliteDb& db) {
    // With no changes yet, max gives null, which coalesce turns into 0, so numbering starts at 1.
    return db.QueryInteger("SELECT coalesce(max(change_no), 0) + 1 FROM changes");
}

std::string NowUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    // The fields run from year to second with fixed widths, so sorting the texts sorts the times.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

void InsertDraw(SqliteStatement& insert, int index, const Draw& draw) {
    insert.Bind(1, std::int64_t{index});
    BindCards(insert, 2, draw);
    insert.Run();
}

DrawWriter::DrawWriter(SqliteDb& db)
    : m_current(
          db.Prepare("SELECT card1, card2, card3, card4, card5 FROM draws WHERE draw_index = ?1")),
      m_update(
          db.Prepare("UPDATE draws SET card1 = ?2, card2 = ?3, card3 = ?4, card4 = ?5, card5 = ?6 "
                     "WHERE draw_index = ?1")),
      m_insert(db.Prepare(kInsertDrawSql)),
      m_remove(db.Prepare("DELETE FROM draws WHERE draw_index = ?1")),
      m_log(db.Prepare(
          "INSERT INTO changes (change_no, kind, undoes, draw_index, before1, before2, before3, "
          "before4, before5, after1, after2, after3, after4, after5, time) "
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)")) {}

void DrawWriter::Write(int index, const std::optional<Draw>& before,
                       const std::optional<Draw>& after) {
    m_current.Bind(1, std::int64_t{index});
    std::optional<Draw> held;
    if (m_current.Step()) held = ReadCards(m_current, 0);
    // Reset comes before the comparison, so the statement is ready for the next call even when
    // this one throws.
    m_current.Reset();
    // Two empty values are equal, so an insert requires that no draw is stored under the index.
    if (held != before) {
        throw SqliteError(0,
                          "draw " + std::to_string(index) + " is not as this program last read it");
    }
    // Both values mean an update, only the new one an insert, only the old one a delete; with
    // neither, nothing is written.
    if (before && after) {
        m_update.Bind(1, std::int64_t{index});
        BindCards(m_update, 2, after);
        m_update.Run();
    } else if (after) {
        InsertDraw(m_insert, index, *after);
    } else if (before) {
        m_remove.Bind(1, std::int64_t{index});
        m_remove.Run();
    }
}

void DrawWriter::Log(std::int64_t change, ChangeKind kind, std::int64_t undoes, int index,
                     const std::optional<Draw>& before, const std::optional<Draw>& after,
                     const std::string& time) {
    m_log.Bind(1, change).Bind(2, ChangeKindName(kind));
    // A change that undoes nothing is passed as 0 and stored as null.
    if (undoes > 0) {
        m_log.Bind(3, undoes);
    } else {
        m_log.BindNull(3);
    }
    m_log.Bind(4, std::int64_t{index});
    BindCards(m_log, 5, before);
    BindCards(m_log, 10, after);
    m_log.Bind(15, time);
    m_log.Run();
}

}  // namespace tarvex
