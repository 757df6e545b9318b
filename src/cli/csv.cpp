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

// Appends one field as CsvField writes it, without a string of its own.
void AppendField(std::string& row, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        row += field;
        return;
    }
    row += '"';
    for (char c : field) {
        if (c == '"') row += '"';
        row += c;
    }
    row += '"';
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
    // Made whole first and handed to the stream in one write: a write per field cost more than
    // the fields.
    m_row.clear();
    bool first = true;
    for (const CsvCell& f : fields) {
        if (!first) m_row += ',';
        first = false;
        AppendField(m_row, f.Text());
    }
    m_row += kRowEnd;
    errno = 0;
    m_out.write(m_row.data(), static_cast<std::streamsize>(m_row.size()));
    Check(m_out);
}

void CsvWriter::Finish() {
    errno = 0;
    m_out.flush();
    Check(m_out);
}

}  // namespace tarvex
