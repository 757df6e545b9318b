#include "core/store/import_preview.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace tarvex {

namespace {

constexpr std::size_t kReadChunk = 64 * 1024;

// Hands `reader` the lines of the open file; a line longer than kLongestLine is passed over to
// its end unkept. Empty when the file was read to its end, otherwise the reason.
std::string FeedLines(int fd, TransferReader& reader) {
    std::array<char, kReadChunk> chunk{};
    std::string line;
    bool tooLong = false;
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
        while (!text.empty()) {
            const std::size_t newline = text.find('\n');
            const std::string_view piece = text.substr(0, newline);
            if (!tooLong && line.size() + piece.size() > kLongestLine + 1) {
                tooLong = true;  // room was left for a carriage return
                line.clear();
            }
            if (!tooLong) line.append(piece);
            if (newline == std::string_view::npos) break;
            end();
            text.remove_prefix(newline + 1);
        }
    }
    if (tooLong || !line.empty()) end();
    return {};
}

}  // namespace

ImportPreview PreviewImportFile(const std::filesystem::path& source,
                                const std::vector<Draw>& archive) {
    ImportPreview preview;
    const int fd = open(source.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        preview.error = source.string() + ": cannot be read: " + std::strerror(errno);
        return preview;
    }
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        close(fd);
        preview.error = source.string() + ": is a directory, not a CSV file";
        return preview;
    }
    TransferReader reader(static_cast<int>(archive.size()));
    const std::string error = FeedLines(fd, reader);
    close(fd);
    if (!error.empty()) {
        preview.error = source.string() + ": cannot be read: " + error;
        return preview;
    }
    TransferParse parse = reader.Finish();
    if (!parse.Ok()) {
        preview.problems = std::move(parse.problems);
        preview.problemCount = parse.problemCount;
        return preview;
    }
    for (const TransferRow& row : parse.rows) {
        const auto index = static_cast<std::size_t>(row.index);
        if (index >= archive.size()) {
            ++preview.added;
        } else if (archive[index] != row.draw) {
            ++preview.changed;
        } else {
            ++preview.unchanged;
        }
    }
    return preview;
}

std::vector<std::string> ImportProblemLines(const std::vector<RowProblem>& problems,
                                            std::int64_t problemCount, const std::string& file) {
    std::vector<std::string> lines;
    for (const RowProblem& p : problems) {
        lines.push_back("line " + std::to_string(p.line) + ": " + p.reason);
    }
    const auto named = static_cast<std::int64_t>(problems.size());
    lines.push_back(
        file + ": nothing was imported: " + std::to_string(problemCount) +
        (problemCount == 1 ? " line has a problem" : " lines have problems") +
        (problemCount > named ? " (the first " + std::to_string(named) + " named above)" : ""));
    return lines;
}

}  // namespace tarvex
