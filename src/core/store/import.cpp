// Import: a transfer CSV read a line at a time, every row checked before any is applied, and all
// of them applied in one transaction with their log lines.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/store/draw_rows.h"
#include "core/store/record_file.h"
#include "core/store/record_store.h"
#include "core/store/sqlite.h"

namespace tarvex {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

std::string TooLarge(const std::filesystem::path& source) {
    return source.string() + ": is larger than " + kLargestTransferFileText +
           ", more than any record holds; nothing was imported";
}

// Feeds `reader` the lines of the file open at `fd`. A line longer than kLongestLine is skipped
// to its end without being kept, so that what is held stays the same whatever the file holds.
// Empty when the file was read to its end, otherwise the reason. Reading stops past
// kLargestTransferFile bytes, with `tooLarge` set: an input that never ends is not read for ever.
std::string ReadLines(int fd, TransferReader& reader, bool& tooLarge) {
    tooLarge = false;
    std::uint64_t total = 0;
    std::array<char, kReadChunk> chunk{};
    std::string line;
    line.reserve(kLongestLine + 1);
    bool tooLong = false;  // the line
    auto take = [&](std::string_view piece) {
        if (tooLong) return;
        if (line.size() + piece.size() > kLongestLine + 1) {  // room for a carriage return
            tooLong = true;
            line.clear();
            return;
        }
        line.append(piece);
    };
    auto end = [&] {
        if (tooLong) {
            reader.LongLine();
        } else {
            reader.Line(line);
        }
        line.clear();
        tooLong = false;
    };
    for (;;) {
        const ssize_t got = read(fd, chunk.data(), chunk.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::strerror(errno);
        }
        if (got == 0) break;
        total += static_cast<std::uint64_t>(got);
        if (total > kLargestTransferFile) {
            tooLarge = true;
            return {};
        }
        std::string_view text(chunk.data(), static_cast<std::size_t>(got));
        for (std::size_t newline; (newline = text.find('\n')) != std::string_view::npos;) {
            take(text.substr(0, newline));
            end();
            text.remove_prefix(newline + 1);
        }
        take(text);
    }
    if (tooLong || !line.empty()) end();
    return {};
}

}  // namespace

std::string ReadTransferFile(const std::filesystem::path& source, TransferReader& reader) {
    const int fd = open(source.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return source.string() + ": cannot be read: " + std::strerror(errno);
    // A folder, and a device, which may never end (/dev/zero, a terminal), are named at once; a
    // FIFO is read as far as a record could go.
    struct stat info {};
    if (fstat(fd, &info) == 0 &&
        (S_ISDIR(info.st_mode) || S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))) {
        close(fd);
        return source.string() + ": is " + NonRegularKind(info.st_mode) + ", not a CSV file";
    }
    if (S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) > kLargestTransferFile) {
        close(fd);
        return TooLarge(source);
    }
    bool tooLarge = false;
    const std::string error = ReadLines(fd, reader, tooLarge);
    close(fd);
    if (tooLarge) return TooLarge(source);
    if (!error.empty()) return source.string() + ": cannot be read: " + error;
    return {};
}

ImportReport RecordStore::ImportCsvFile(const std::filesystem::path& source) {
    ImportReport report;
    if (!m_writable) {
        report.error = Where() + "opened for reading only";
        return report;
    }
    TransferReader reader(m_record.TotalDraws());
    report.error = ReadTransferFile(source, reader);
    if (!report.error.empty()) return report;
    return Apply(reader.Finish());
}

ImportReport RecordStore::Apply(TransferParse parse) {
    ImportReport report;
    if (std::string refused = ChangeRefusal(); !refused.empty()) {
        report.error = std::move(refused);
        return report;
    }
    if (!parse.Ok()) {
        report.problems = std::move(parse.problems);
        report.problemCount = parse.problemCount;
        return report;
    }
    std::vector<Draw> updated = m_record.History().archive;
    std::vector<const TransferRow*> applied;
    for (const TransferRow& row : parse.rows) {
        const auto index = static_cast<std::size_t>(row.index);
        if (index == updated.size()) {
            updated.push_back(row.draw);
            ++report.added;
        } else if (updated[index] != row.draw) {
            updated[index] = row.draw;
            ++report.changed;
        } else {
            ++report.unchanged;
            continue;
        }
        applied.push_back(&row);
    }
    if (applied.empty()) return report;
    try {
        SqliteTransaction transaction(*m_db);
        const std::int64_t change = NextChangeNumber(*m_db);
        ChangeWriter writer(*m_db, change, ChangeKind::kImport);
        for (const TransferRow* row : applied) {
            const auto index = static_cast<std::size_t>(row->index);
            const std::optional<Draw> before =
                index < Draws().size() ? std::optional<Draw>(Draws()[index]) : std::nullopt;
            writer.Apply(row->index, before, row->draw);
        }
        writer.Finish();
        transaction.Commit();
        report.change = static_cast<int>(change);
    } catch (const SqliteError& e) {
        report = ImportReport{};
        report.error = Where() + "nothing was imported: " + e.what();
        return report;
    }
    m_record = DrawRecord(HistoryFromArchive(std::move(updated)));
    return report;
}

}  // namespace tarvex
