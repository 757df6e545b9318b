#include "core/store/record_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

#include "core/history/record_csv.h"
#include "core/store/draw_rows.h"
#include "core/store/record_file.h"
#include "core/store/schema.h"
#include "core/store/sqlite.h"

namespace tarvex {

namespace {

namespace fs = std::filesystem;

// Builds the file under a temporary name and renames it into place, so that a creation cut short
// leaves no half-seeded record behind.
std::string CreateFile(const fs::path& file) {
    const std::error_code ec = MakeDirectoriesDurably(file.parent_path());
    if (ec)
        return "cannot create the directory " + file.parent_path().string() + ": " + ec.message();
    const fs::path temporary = file.parent_path() / ("." + file.filename().string() + ".new");
    auto removeTemporary = [&] {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            std::error_code ignored;
            fs::remove(SideFile(temporary, suffix), ignored);
        }
    };
    removeTemporary();
    try {
        SqliteDb db(temporary.string(), SqliteDb::Mode::kCreate);
        db.Execute("PRAGMA synchronous = FULL");
        SqliteTransaction transaction(db);
        CreateSchema(db);
        const DrawHistory builtin = BuiltinHistory();
        SqliteStatement insert = db.Prepare(kInsertDrawSql);
        for (std::size_t i = 0; i < builtin.archive.size(); ++i) {
            InsertDraw(insert, static_cast<int>(i), builtin.archive[i]);
        }
        transaction.Commit();
        db.Execute("PRAGMA journal_mode = WAL");
    } catch (const SqliteError& e) {
        removeTemporary();
        return std::string("cannot create the record: ") + e.what();
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        removeTemporary();
        return "cannot create the record: " + reason;
    }
    SyncDirectory(file.parent_path());
    return {};
}

// SQLite's integrity check over the whole file: every page, every index against its table.
// Empty when the file passed, otherwise what it found first.
std::string WholeFileProblem(SqliteDb& db) {
    try {
        SqliteStatement check = db.Prepare("PRAGMA integrity_check(1)");
        const std::string found = check.Step() ? check.Text(0) : "ok";
        return found == "ok" ? std::string() : "the database is damaged: " + found;
    } catch (const SqliteError& e) {
        return std::string("cannot be read: ") + e.what();
    }
}

// True when opening the file for changes writes nothing into it by itself: its header already
// keeps a write-ahead log, and no rollback journal lies beside it for SQLite to play back.
bool OpensWithoutWriting(const fs::path& file) {
    constexpr off_t kVersionsOffset = 18;  // the write and read versions, 2 and 2 for a log
    unsigned char versions[2] = {};
    // Not blocking: a FIFO at the path is named by the reading that follows.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info {};
    const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const ssize_t got = regular ? pread(fd, versions, sizeof versions, kVersionsOffset) : -1;
    close(fd);
    return got == 2 && versions[0] == 2 && versions[1] == 2 &&
           !PathTaken(SideFile(file, "-journal"));
}

// True when the file's write-ahead log holds no frame: closing, which copies it into the file,
// then only takes the log and SQLite's shared memory away again and leaves the file as it is.
bool LogEmpty(const fs::path& file) {
    struct stat log {};
    return lstat(SideFile(file, "-wal").c_str(), &log) != 0 || log.st_size == 0;
}

// Why SQLite could not change the file even if it opened it for changes, or empty. A file without
// write bits is read-only for everyone, also for root, whom the kernel lets write it anyway.
std::string WriteProtection(const fs::path& file) {
    constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
    struct stat info {};
    const bool writeBits = stat(file.c_str(), &info) != 0 || (info.st_mode & kWriteBits) != 0;
    if (writeBits && access(file.c_str(), W_OK) == 0) return {};
    return std::string("the file is read-only (") + std::strerror(writeBits ? errno : EACCES) + ")";
}

}  // namespace

std::string_view ChangeKindName(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::kSave:
            return "save";
        case ChangeKind::kImport:
            return "import";
        case ChangeKind::kUndo:
            return "undo";
    }
    return "save";
}

RecordStore::RecordStore(fs::path file, fs::path real, std::unique_ptr<SqliteDb> db, bool writable,
                         std::vector<Draw> draws)
    : m_file(std::move(file)),
      m_real(std::move(real)),
      m_db(std::move(db)),
      m_writable(writable),
      m_record(HistoryFromArchive(std::move(draws))) {}

struct RecordStore::CheckRun {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool stop = false;       // the store goes: the answer is no longer wanted
    std::string answer;      // once finished
    SqliteDb* db = nullptr;  // the connection checking, while it checks
    std::thread thread;

    ~CheckRun() {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            stop = true;
            if (db != nullptr) db->Interrupt();
        }
        if (thread.joinable()) thread.join();
    }
};

RecordStore::RecordStore(RecordStore&&) noexcept = default;
RecordStore& RecordStore::operator=(RecordStore&&) noexcept = default;
RecordStore::~RecordStore() {
    m_check.reset();  // a check still running is stopped, and its thread waited for
    if (m_db && !m_checked && LogEmpty(m_real)) m_db->CopyLogOnClose(true);
}

RecordOpening RecordStore::OpenForReading(const fs::path& file) {
    RecordOpening opening;
    if (!PathTaken(file)) {
        opening.outcome = RecordOutcome::kNoFile;
        opening.error = file.string() + ": there is no record file yet";
        return opening;
    }
    const fs::path real = RecordFileBehindLinks(file);
    FileReading reading = ReadRecordFile(real, CheckDepth::kReading);
    if (!reading.error.empty()) {
        opening.outcome = RecordOutcome::kDamaged;
        opening.error = file.string() + ": " + reading.error;
        return opening;
    }
    RecordStore store(file, real, std::move(reading.db), false, std::move(reading.draws));
    store.m_guard = std::make_unique<CheckpointGuard>(std::move(reading.guard));
    opening.store = std::move(store);
    return opening;
}

DrawRunReading ReadStoredDrawRun(const fs::path& file, DrawRun run) {
    DrawRunReading result;
    if (!PathTaken(file)) {
        result.outcome = RecordOutcome::kNoFile;
        result.error = file.string() + ": there is no record file yet";
        return result;
    }
    FileReading reading = ReadRecordFile(RecordFileBehindLinks(file), CheckDepth::kReading, run);
    if (!reading.error.empty()) {
        result.outcome = RecordOutcome::kDamaged;
        result.error = file.string() + ": " + reading.error;
        return result;
    }
    result.draws = std::move(reading.draws);
    result.firstIndex = reading.firstIndex;
    result.totalDraws = reading.totalDraws;
    return result;
}

RecordOpening RecordStore::OpenForWriting(const fs::path& file, const WriterLock& lock,
                                          WholeCheck check) {
    RecordOpening opening;
    if (!lock.Held()) {
        opening.outcome = RecordOutcome::kNoLock;
        opening.error = file.string() + ": not opened for changes without the writer lock" +
                        (lock.Error().empty() ? "" : " (" + lock.Error() + ")");
        return opening;
    }
    if (!PathTaken(file)) {
        if (std::string error = CreateFile(file); !error.empty()) {
            opening.outcome = RecordOutcome::kCannotChange;
            opening.error = file.string() + ": " + error;
            return opening;
        }
        opening.created = true;
    }
    // Resolved once: the check and the connection for changes look at the same file, and SQLite's
    // log beside it.
    const fs::path real = RecordFileBehindLinks(file);
    // The whole check waits only where opening writes nothing of itself.
    const bool later = check == WholeCheck::kBeforeFirstChange && OpensWithoutWriting(real);
    std::vector<Draw> draws;
    {
        // The reading's connection and guard go before the file is opened for changes: the
        // guard would keep this very process from copying its log into the file.
        FileReading reading =
            ReadRecordFile(real, later ? CheckDepth::kReading : CheckDepth::kWriting);
        if (!reading.error.empty() && later) {
            // A file that fails is named as the whole check names it.
            reading.guard = CheckpointGuard();
            const FileReading whole = ReadRecordFile(real, CheckDepth::kWriting);
            if (!whole.error.empty()) reading.error = whole.error;
        }
        if (!reading.error.empty()) {
            opening.outcome = RecordOutcome::kDamaged;
            opening.error = file.string() + ": " + reading.error;
            return opening;
        }
        draws = std::move(reading.draws);
    }
    if (std::string protection = WriteProtection(real); !protection.empty()) {
        opening.outcome = RecordOutcome::kCannotChange;
        opening.error = file.string() + ": cannot be opened for changes: " + protection;
        return opening;
    }
    try {
        auto db = std::make_unique<SqliteDb>(real.string(), SqliteDb::Mode::kReadWrite);
        // Until the whole file has passed, closing leaves the log as it is.
        if (later) db->CopyLogOnClose(false);
        if (db->ReadOnly()) {
            opening.outcome = RecordOutcome::kCannotChange;
            opening.error = file.string() + ": cannot be opened for changes: the file is read-only";
            return opening;
        }
        SqliteStatement mode = db->Prepare("PRAGMA journal_mode = WAL");
        if (!mode.Step() || mode.Text(0) != "wal") {
            opening.outcome = RecordOutcome::kCannotChange;
            opening.error = file.string() + ": cannot keep a write-ahead log";
            return opening;
        }
        // A commit returns only once the log is on the disk: a save happens whole or not at all.
        db->Execute("PRAGMA synchronous = FULL");
        // The log is copied into the file only as the connection closes, which SQLite does only
        // once it has the file to itself: a reader that reads the file alone, without locks of
        // its own (see CheckpointGuard), then never sees it change under it.
        db->Execute("PRAGMA wal_autocheckpoint = 0");
        opening.store = RecordStore(file, real, std::move(db), true, std::move(draws));
        opening.store->m_checked = !later;
    } catch (const SqliteError& e) {
        opening.outcome = RecordOutcome::kCannotChange;
        opening.error = file.string() + ": cannot be opened for changes: " + e.what();
    }
    return opening;
}

void RecordStore::StartWholeCheck(std::function<void()> answered) {
    if (m_checked || m_check) return;
    m_check = std::make_unique<CheckRun>();
    CheckRun* run = m_check.get();
    run->thread = std::thread([run, file = m_real, answered = std::move(answered)] {
        std::string answer;
        try {
            SqliteDb db(file.string(), SqliteDb::Mode::kReadOnly);
            std::unique_lock<std::mutex> lock(run->mutex);
            if (run->stop) return;
            run->db = &db;
            lock.unlock();
            answer = WholeFileProblem(db);
            lock.lock();
            run->db = nullptr;
        } catch (const SqliteError& e) {
            answer = std::string("cannot be read: ") + e.what();
        }
        {
            const std::lock_guard<std::mutex> lock(run->mutex);
            if (run->stop) return;
            run->answer = std::move(answer);
            run->finished = true;
        }
        run->done.notify_all();
        if (answered) answered();
    });
}

std::string RecordStore::WholeCheckAnswer() {
    if (m_checked) return m_checkAnswer;
    std::string answer;
    if (m_check) {
        std::unique_lock<std::mutex> lock(m_check->mutex);
        m_check->done.wait(lock, [this] { return m_check->finished; });
        answer = m_check->answer;
        lock.unlock();
        m_check.reset();
    } else {
        answer = WholeFileProblem(*m_db);
    }
    m_checked = true;
    m_checkAnswer = answer.empty() ? std::string() : Where() + answer;
    if (m_checkAnswer.empty() || LogEmpty(m_real)) m_db->CopyLogOnClose(true);
    if (!m_checkAnswer.empty()) {
        // Closed without a change; the record stays as it was read.
        m_db.reset();
        m_writable = false;
    }
    return m_checkAnswer;
}

std::string RecordStore::SaveDrawAt(int index, const Draw& draw) {
    if (std::string refused = ChangeRefusal(); !refused.empty()) return refused;
    if (!m_writable) return Where() + "opened for reading only";
    const int total = m_record.TotalDraws();
    if (index == total && total >= kMaxDraws) {
        return "the record is full: it holds no more than 32,767 draws";
    }
    DrawRecord updated = m_record;
    if (std::string error = updated.StoreDrawAt(index, draw); !error.empty()) return error;
    const std::optional<Draw> before =
        index < total ? std::optional<Draw>(m_record.ArchiveDraw(index)) : std::nullopt;
    // A draw saved as it stands is no change: nothing is written and the log gets no line, so
    // that an undo after it still reverses the last real change.
    if (before == draw) return {};
    try {
        SqliteTransaction transaction(*m_db);
        ChangeWriter writer(*m_db, NextChangeNumber(*m_db), ChangeKind::kSave);
        writer.Apply(index, before, draw);
        writer.Finish();
        transaction.Commit();
    } catch (const SqliteError& e) {
        return Where() + "the draw was not saved: " + e.what();
    }
    m_record = std::move(updated);
    return {};
}

}  // namespace tarvex
