// Import: a transfer CSV read a line at a time, every row checked before any is applied, and all
// of them applied in one transaction with their log lines.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "core/store/draw_rows.h"
#include "core/store/record_file.h"
#include "core/store/record_store.h"
#include "core/store/sqlite.h"

namespace tarvex {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

// Feeds `reader` the lines of the file open at `fd`. A line longer than kLongestLine is skipped
// to its end without being kept, so that what is held stays the same whatever the file holds.
// Empty when the file was read to its end, otherwise the reason.
std::string ReadLines(int fd, TransferReader& reader) {
    std::array<char, kReadChunk> chunk{};
    std::string line;
    line.reserve(kLongestLine + 1);
    bool tooLong = false;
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

ImportReport RecordStore::ImportCsv(std::string_view text) {
    if (!m_writable) {
        ImportReport report;
        report.error = Where() + "opened for reading only";
        return report;
    }
    return Apply(ParseTransferCsv(text, m_record.TotalDraws()));
}

ImportReport RecordStore::ImportCsvFile(const std::filesystem::path& source) {
    ImportReport report;
    if (!m_writable) {
        report.error = Where() + "opened for reading only";
        return report;
    }
    const int fd = open(source.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        report.error = source.string() + ": cannot be read: " + std::strerror(errno);
        return report;
    }
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        close(fd);
        report.error = source.string() + ": is a directory, not a CSV file";
        return report;
    }
    TransferReader reader(m_record.TotalDraws());
    const std::string error = ReadLines(fd, reader);
    close(fd);
    if (!error.empty()) {
        report.error = source.string() + ": cannot be read: " + error;
        return report;
    }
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
