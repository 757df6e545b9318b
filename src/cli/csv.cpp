#include "cli/csv.h"

#include <cerrno>
#include <cstring>
#include <ostream>

namespace tarvex {

namespace {

constexpr std::string_view kRowEnd = "\r\n";

// Throws CsvWriteError when the stream has refused a write since errno was cleared.
void Check(std::ostream& out) {
    if (out) return;
    // The stream keeps no reason of its own; the failed write(2) under it leaves one in errno.
    const int reason = errno;
    throw CsvWriteError(reason != 0 ? std::strerror(reason) : "the stream refused it");
}

void WriteField(std::ostream& out, std::string_view field) {
    const std::string text = CsvField(field);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

std::string CsvRow(std::initializer_list<std::string_view> fields) {
    std::string row;
    bool first = true;
    for (std::string_view f : fields) {
        if (!first) row += ',';
        first = false;
        row += CsvField(f);
    }
    row += kRowEnd;
    return row;
}

void WriteText(std::ostream& out, std::string_view text) {
    errno = 0;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    Check(out);
}

void CsvWriter::Row(std::initializer_list<CsvCell> fields) {
    errno = 0;
    bool first = true;
    for (const CsvCell& f : fields) {
        if (!first) m_out.put(',');
        first = false;
        WriteField(m_out, f.Text());
    }
    m_out.write(kRowEnd.data(), static_cast<std::streamsize>(kRowEnd.size()));
    Check(m_out);
}

void CsvWriter::Finish() {
    errno = 0;
    m_out.flush();
    Check(m_out);
}

}  // namespace tarvex
