// A small owner of SQLite's C interface: one connection, its prepared statements and a
// transaction guard. Values reach SQL only as bound parameters; the SQL texts are the store's own.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace tarvex {

// How long a connection waits while another has the file to itself: a writer copying its log into
// the file as it closes, or recovering a log a crash left, holds it for as long as its disk takes
// to sync. Long enough for any disk that still works; a reader that waited this long is refused
// with "database is locked".
inline constexpr std::chrono::milliseconds kLockedFilePatience{60000};

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& message) : std::runtime_error(message), m_code(code) {}
    int Code() const { return m_code; }

private:
    int m_code;
};

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, std::string_view sql);

    /* position counts from 1, as in the SQL text */
    SqliteStatement& Bind(int position, std::int64_t value);
    SqliteStatement& Bind(int position, std::string_view text);
    // Text that stays where it is until the statement has run: bound without a copy.
    SqliteStatement& BindLasting(int position, std::string_view text);
    SqliteStatement& BindNull(int position);

    // True while a result row is ready; false once the statement has run to its end.
    bool Step();
    // Runs a statement that returns no rows of interest, and resets it for the next binding.
    void Run();
    // Makes the statement ready to run again, its parameters unbound.
    void Reset();
    // The rows the last INSERT, UPDATE or DELETE run on this connection changed.
    int RowsChanged() const;

    bool IsNull(int column) const;
    bool IsInteger(int column) const;
    std::int64_t Integer(int column) const;
    std::string Text(int column) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    sqlite3* m_db;
    std::unique_ptr<sqlite3_stmt, Finalizer> m_statement;
};

class SqliteDb {
public:
    enum class Mode {
        kReadOnly,   // shared reading; may attach to an existing write-ahead log
        kImmutable,  // reading a file nobody else has open: creates and locks nothing
        kReadWrite,  // an existing file
        kCreate,     // a new file
    };

    SqliteDb(const std::string& file, Mode mode);

    SqliteStatement Prepare(std::string_view sql) { return SqliteStatement(m_db.get(), sql); }
    // Runs fixed SQL text, possibly several statements, none with parameters.
    void Execute(const char* sql);
    // The first column of the first row of a fixed query that yields one integer.
    std::int64_t QueryInteger(const char* sql);
    // True when SQLite has the file open for reading only, whatever was asked for: it opens a
    // write-protected file that way without saying so.
    bool ReadOnly() const;
    // Whether closing the connection copies the write-ahead log into the file, as SQLite does by
    // default when the last connection closes.
    void CopyLogOnClose(bool copy);
    // Stops the statement running on this connection, from any thread; it fails with
    // SQLITE_INTERRUPT.
    void Interrupt();

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Closer> m_db;
};

// BEGIN IMMEDIATE at construction, so that the write lock is taken before anything is read;
// ROLLBACK at destruction unless Commit() was reached.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDb& db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    void Commit();

private:
    SqliteDb& m_db;
    bool m_open = true;
};

}  // namespace tarvex
