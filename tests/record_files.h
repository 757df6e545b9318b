// What the record tests share: the bytes and the neighbours of a record file, for tests that prove
// a file was left alone; a check run as an unprivileged user; draws that tell their index apart,
// and the lines of a transfer CSV that carry them.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <system_error>

#include "core/history/calendar.h"
#include "core/history/cards.h"
#include "core/store/transfer_csv.h"

namespace tarvex {

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The names in `directory`; none when it cannot be read.
inline std::set<std::string> Listing(const std::filesystem::path& directory) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The user "nobody": a test run as root gives up root to meet the permission checks a user meets.
inline constexpr uid_t kNobody = 65534;

// Runs `check` in a child as nobody (root passes every permission check, so the child gives up
// root first) and returns what it wrote.
inline std::string AsUnprivileged(const std::function<std::string()>& check) {
    int out[2];
    if (pipe(out) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(out[0]);
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(1);
        const std::string text = check();
        if (write(out[1], text.data(), text.size()) < 0) _exit(1);
        _exit(0);
    }
    close(out[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(out[0]);
    waitpid(child, nullptr, 0);
    return text;
}

// Five different codes that tell the draw index apart.
inline Draw DrawFor(int index) {
    const int base = index % 47;
    return {static_cast<CardCode>(base + 1), static_cast<CardCode>(base + 2),
            static_cast<CardCode>(base + 3), static_cast<CardCode>(base + 4),
            static_cast<CardCode>(base + 6)};
}

// One row of a transfer CSV, as export writes it: index, the date quoted, the five codes.
inline std::string CsvLine(int index, const Draw& d, const std::string& date) {
    std::string line = std::to_string(index) + ",\"" + date + "\"";
    for (CardCode c : d) line += "," + std::to_string(c);
    return line + "\n";
}
inline std::string CsvLine(int index, const Draw& d) {
    return CsvLine(index, d, DrawDateText(index));
}

inline const std::string kHeader = std::string(kTransferCsvHeader) + "\n";

}  // namespace tarvex
