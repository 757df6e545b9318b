// The layout of the record file, made and checked here and nowhere else.
//
//   draws    one row per draw: draw_index (0 = the first draw), card1..card5 in stored order
//   changes  one row per draw touched by a change: the change number (one save, one import or one
//            undo each), its kind, the change an undo reverses, the draw index, the five cards
//            before (NULL: the draw was new) and after (NULL: the draw was taken out), the time
#pragma once

#include <cstdint>
#include <string>

#include "core/store/sqlite.h"

namespace tarvex {

inline constexpr std::int64_t kSchemaVersion = 1;                // PRAGMA user_version
inline constexpr std::int64_t kStoreApplicationId = 0x54525658;  // "TRVX", PRAGMA application_id

// Makes the tables of an empty database and stamps its version; run inside the creating
// transaction.
void CreateSchema(SqliteDb& db);

// Empty when the database carries this layout, otherwise the reason it does not.
std::string SchemaError(SqliteDb& db);

}  // namespace tarvex
