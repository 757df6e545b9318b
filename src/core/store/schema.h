// The layout of the record file, made and checked here and nowhere else.
//
//   draws    one row per draw: draw_index (0 = the first draw), card1..card5 in stored order
//   changes  one row per draw touched by a change: the change number (one save, one import or one
//            undo each), its kind, the change an undo reverses, the draw index, the five cards
//            before (NULL: the draw was new) and after (NULL: the draw was taken out), the time
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/store/sqlite.h"

namespace tarvex {

inline constexpr std::int64_t kSchemaVersion = 1;                // PRAGMA user_version
inline constexpr std::int64_t kStoreApplicationId = 0x54525658;  // "TRVX", PRAGMA application_id

// Makes the tables of an empty database and stamps its version; run inside the creating
// transaction.
void CreateSchema(SqliteDb& db);

// Where the file's 100-byte header keeps the two stamps, as big-endian 32-bit integers.
inline constexpr std::size_t kUserVersionOffset = 60;
inline constexpr std::size_t kApplicationIdOffset = 68;

// The stamps of a database: what PRAGMA application_id and PRAGMA user_version give.
struct SchemaStamp {
    std::int64_t applicationId = 0;
    std::int64_t userVersion = 0;
};

// The stamps as the open database gives them (through its log, if it has one).
SchemaStamp StampOf(SqliteDb& db);

// The draws in index order, as the store reads them all.
inline constexpr const char* kDrawsQuery =
    "SELECT draw_index, card1, card2, card3, card4, card5 FROM draws ORDER BY draw_index";
// The draws from DrawIndex ?1 through ?2, in index order: a run read by the key alone.
inline constexpr const char* kDrawRunQuery =
    "SELECT draw_index, card1, card2, card3, card4, card5 FROM draws "
    "WHERE draw_index BETWEEN ?1 AND ?2 ORDER BY draw_index";

// Empty when the database carries this layout, otherwise the reason it does not. `stamp`: the
// stamps when they are already known (from the file's own header), so that they are not asked of
// SQLite again. `draws`, when given, receives kDrawsQuery prepared, ready to step.
std::string SchemaError(SqliteDb& db, const SchemaStamp* stamp = nullptr,
                        std::optional<SqliteStatement>* draws = nullptr);

}  // namespace tarvex
