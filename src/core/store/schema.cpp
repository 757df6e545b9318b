/*
 * Lays out a new record file and tells whether an opened one has that layout. One SQL text makes
 * the tables and writes two stamps, which the check reads back, application id before version, and
 * then it compiles a SELECT for each table. The first mismatch comes back as text and an empty
 * string means accepted. No row is read, so the values in the tables are not judged here.
 */
#include "core/store/schema.h"

namespace tarvex {

namespace {

// PRAGMA takes no bound parameters, so the stamp is fixed text; SchemaError reads it back against
// the constants above.
constexpr const char* kCreateSql = R"sql(
CREATE TABLE draws (
    draw_index INTEGER PRIMARY KEY CHECK (draw_index >= 0),
    card1 INTEGER NOT NULL CHECK (card1 BETWEEN 1 AND 52),
    card2 INTEGER NOT NULL CHECK (card2 BETWEEN 1 AND 52),
    card3 INTEGER NOT NULL CHECK (card3 BETWEEN 1 AND 52),
    card4 INTEGER NOT NULL CHECK (card4 BETWEEN 1 AND 52),
    card5 INTEGER NOT NULL CHECK (card5 BETWEEN 1 AND 52)
) STRICT;
CREATE TABLE changes (
    entry INTEGER PRIMARY KEY,
    change_no INTEGER NOT NULL,
    kind TEXT NOT NULL CHECK (kind IN ('save', 'import', 'undo')),
    undoes INTEGER,
    draw_index INTEGER NOT NULL,
    before1 INTEGER, before2 INTEGER, before3 INTEGER, before4 INTEGER, before5 INTEGER,
    after1 INTEGER, after2 INTEGER, after3 INTEGER, after4 INTEGER, after5 INTEGER,
    time TEXT NOT NULL
) STRICT;
CREATE INDEX changes_by_number ON changes (change_no);
PRAGMA application_id = 1414682200;
PRAGMA user_version = 1;
)sql";

// The header writes this id as 0x54525658, which is 1414682200 in decimal; changing only one of
// the two places stops the build.
static_assert(kStoreApplicationId == 1414682200);
static_assert(kSchemaVersion == 1);

}  // namespace

// SQLite stops at the first statement that fails, so only the caller's transaction can take back
// the tables made before it.
void CreateSchema(SqliteDb& db) { db.Execute(kCreateSql); }

std::string SchemaError(SqliteDb& db) {
    const std::int64_t id = db.QueryInteger("PRAGMA application_id");
    if (id != kStoreApplicationId) {
        return "not a Tarvex record (application id " + std::to_string(id) + ")";
    }
    const std::int64_t version = db.QueryInteger("PRAGMA user_version");
    if (version != kSchemaVersion) {
        return "schema version " + std::to_string(version) + ", this program reads version " +
               std::to_string(kSchemaVersion);
    }
    // Preparing names every column the store reads and writes; a missing one fails here.
    try {
        // The statement is compiled, never stepped, and finalized at once.
        db.Prepare("SELECT draw_index, card1, card2, card3, card4, card5 FROM draws");
        db.Prepare(
            "SELECT entry, change_no, kind, undoes, draw_index, before1, before2, before3, "
            "before4, before5, after1, after2, after3, after4, after5, time FROM changes");
    } catch (const SqliteError& e) {
        return std::string("the tables are not those of a Tarvex record: ") + e.what();
    }
    return {};
}

}  // namespace tarvex
