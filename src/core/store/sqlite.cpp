/*
 * Wraps SQLite's C interface in owning objects and turns its error codes into thrown SqliteError.
 * A SqliteDb opens the connection and prepares statements that borrow its pointer; a statement is
 * bound, stepped, read column by column while a row is ready, and reset before it is bound again.
 * SqliteTransaction brackets such work on the same connection and rolls it back unless it was
 * committed.
 */
#include "core/store/sqlite.h"

#include <sqlite3.h>

namespace tarvex {

namespace {

// The connection's message describes its latest failed call, so it must be fetched before another
// call replaces it; without a connection only the code's general text is left.
[[noreturn]] void Fail(sqlite3* db, int code) {
    throw SqliteError(code, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

void Check(sqlite3* db, int code) {
    if (code != SQLITE_OK) Fail(db, code);
}

// SQLite's URI form, so that the mode travels with the name; '%', '?' and '#' are escaped.
std::string FileUri(const std::string& file, std::string_view query) {
    std::string uri = "file:";
    for (char c : file) {
        // A bare '?' or '#' would end the path early. The file "a#1.db" with the query
        // "immutable=1" becomes "file:a%231.db?immutable=1".
        if (c == '%' || c == '?' || c == '#') {
            constexpr std::string_view kHex = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned char>(c);
            uri += '%';
            uri += kHex[byte >> 4];
            uri += kHex[byte & 0xF];
        } else {
            uri += c;
        }
    }
    if (!query.empty()) {
        uri += '?';
        uri += query;
    }
    return uri;
}

// Set once, before SQLite's first use in the process. A connection's page cache grows page by
// page instead of taking room for many pages at its opening: most connections read a handful.
// SQLite keeps no count of the memory it uses, which it would do under a lock on every
// allocation. Neither changes what is read or written.
void ConfigureOnce() {
    // A function-local static runs its initializer once, and other threads opening a connection
    // meanwhile wait for it to finish.
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, static_cast<void*>(nullptr), 0, 0);
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)configured;
}

}  // namespace

void SqliteStatement::Finalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : m_db(db) {
    sqlite3_stmt* statement = nullptr;
    // The byte length lets the view lack a terminating zero. Only the first statement in `sql` is
    // compiled.
    const int code =
        sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement, nullptr);
    m_statement.reset(statement);
    Check(db, code);
}

SqliteStatement& SqliteStatement::Bind(int position, std::int64_t value) {
    Check(m_db, sqlite3_bind_int64(m_statement.get(), position, value));
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int position, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite take its own copy before returning, so the text may be a
    // temporary.
    Check(m_db, sqlite3_bind_text(m_statement.get(), position, text.data(),
                                  static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::BindLasting(int position, std::string_view text) {
    Check(m_db, sqlite3_bind_text(m_statement.get(), position, text.data(),
                                  static_cast<int>(text.size()), SQLITE_STATIC));
    return *this;
}

SqliteStatement& SqliteStatement::BindNull(int position) {
    Check(m_db, sqlite3_bind_null(m_statement.get(), position));
    return *this;
}

bool SqliteStatement::Step() {
    const int code = sqlite3_step(m_statement.get());
    if (code == SQLITE_ROW) return true;
    if (code == SQLITE_DONE) return false;
    Fail(m_db, code);
}

// When Step throws, Reset is not reached, and the statement must be reset before it is bound
// again.
void SqliteStatement::Run() {
    while (Step()) {
    }
    Reset();
}

void SqliteStatement::Reset() {
    // sqlite3_reset repeats the error of the last step, which Step has already thrown, so its
    // result is not checked. It keeps the bindings, hence the separate clearing.
    sqlite3_reset(m_statement.get());
    sqlite3_clear_bindings(m_statement.get());
}

int SqliteStatement::RowsChanged() const { return sqlite3_changes(m_db); }

bool SqliteStatement::IsNull(int column) const {
    return sqlite3_column_type(m_statement.get(), column) == SQLITE_NULL;
}

bool SqliteStatement::IsInteger(int column) const {
    return sqlite3_column_type(m_statement.get(), column) == SQLITE_INTEGER;
}

// A NULL column reads as 0 here, so where NULL has a meaning IsNull must be asked first.
std::int64_t SqliteStatement::Integer(int column) const {
    return sqlite3_column_int64(m_statement.get(), column);
}

std::string SqliteStatement::Text(int column) const {
    const unsigned char* text = sqlite3_column_text(m_statement.get(), column);
    if (text == nullptr) return {};
    // The size is asked after the text, since fetching the text may convert the value; using it
    // keeps zero bytes inside the text.
    return std::string(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_column_bytes(m_statement.get(), column)));
}

// With statements still unfinalized, sqlite3_close_v2 puts off the real closing until the last of
// them is gone.
void SqliteDb::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

SqliteDb::SqliteDb(const std::string& file, Mode mode) {
    ConfigureOnce();
    // SQLITE_OPEN_NOMUTEX leaves out the connection's own lock, so two threads must not use one
    // connection at the same time.
    int flags = SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
    std::string_view query;
    switch (mode) {
        case Mode::kReadOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
        case Mode::kImmutable:
            flags |= SQLITE_OPEN_READONLY;
            query = "immutable=1";
            break;
        case Mode::kReadWrite:
            flags |= SQLITE_OPEN_READWRITE;
            break;
        case Mode::kCreate:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
    }
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(FileUri(file, query).c_str(), &db, flags, nullptr);
    // SQLite usually hands back a connection even when opening fails; owning it before the check
    // closes it as the exception leaves.
    m_db.reset(db);
    if (code != SQLITE_OK) Fail(db, code);
    // From here Code() may carry detail in its higher bits: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xFF gives 5, plain SQLITE_BUSY.
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, static_cast<int>(kLockedFilePatience.count()));
}

void SqliteDb::Execute(const char* sql) {
    char* message = nullptr;
    const int code = sqlite3_exec(m_db.get(), sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        // The message is SQLite's allocation, so it is copied and freed before the throw.
        const std::string text = message != nullptr ? message : sqlite3_errstr(code);
        sqlite3_free(message);
        throw SqliteError(code, text);
    }
}

std::int64_t SqliteDb::QueryInteger(const char* sql) {
    SqliteStatement statement = Prepare(sql);
    if (!statement.Step()) throw SqliteError(SQLITE_ERROR, std::string("no result: ") + sql);
    return statement.Integer(0);
}

bool SqliteDb::ReadOnly() const { return sqlite3_db_readonly(m_db.get(), "main") == 1; }

void SqliteDb::CopyLogOnClose(bool copy) {
    // The option switches the copying off, so `copy` goes in reversed: true passes 0.
    sqlite3_db_config(m_db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, copy ? 0 : 1, nullptr);
}

void SqliteDb::Interrupt() { sqlite3_interrupt(m_db.get()); }

// SQLite refuses a BEGIN inside an open transaction, so these guards cannot be nested on one
// connection. If BEGIN throws, the destructor does not run and no ROLLBACK is sent.
SqliteTransaction::SqliteTransaction(SqliteDb& db) : m_db(db) { m_db.Execute("BEGIN IMMEDIATE"); }

SqliteTransaction::~SqliteTransaction() {
    if (!m_open) return;
    try {
        m_db.Execute("ROLLBACK");
    } catch (const SqliteError&) {
        // A failed statement may already have ended the transaction; nothing is left to undo.
    }
}

void SqliteTransaction::Commit() {
    m_db.Execute("COMMIT");
    // Cleared only after COMMIT succeeds: if it throws, for instance on a busy file, the
    // destructor still rolls back.
    m_open = false;
}

}  // namespace tarvex
