// Writing CSV as RFC 4180 has it: fields with a comma, quote or line break are quoted, quotes
// doubled, every row ended by CRLF.
#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <initializer_list>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/history/record_csv.h"  // CsvField

namespace tarvex {

std::string CsvRow(std::initializer_list<std::string_view> fields);

// One field of a row: text, or a whole number written in decimal without allocating.
class CsvCell {
public:
    CsvCell(std::string_view text) : m_text(text) {}
    CsvCell(const char* text) : m_text(text) {}
    CsvCell(const std::string& text) : m_text(text) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) CsvCell(T number) {
        const auto result =
            std::to_chars(m_digits.data(), m_digits.data() + m_digits.size(), number);
        m_text = std::string_view(m_digits.data(),
                                  static_cast<std::size_t>(result.ptr - m_digits.data()));
    }
    // A number's text points into the cell itself, so a copy would point into the original.
    CsvCell(const CsvCell&) = delete;
    CsvCell& operator=(const CsvCell&) = delete;

    std::string_view Text() const { return m_text; }

private:
    static constexpr std::size_t kMaxDigits = 24;  // a sign and the 20 digits of a 64-bit number
    std::array<char, kMaxDigits> m_digits{};
    std::string_view m_text;
};

// The output stream refused what was written to it (a full disk, a closed descriptor).
class CsvWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes text that is not rows (help) through the same check as the rows.
void WriteText(std::ostream& out, std::string_view text);

// Writes rows to a stream as they are made, so that no output is ever held whole in memory.
// Every row is checked: the first one the stream refuses throws CsvWriteError, and nothing more
// is tried.
class CsvWriter {
public:
    explicit CsvWriter(std::ostream& out) : m_out(out) {}

    void Row(std::initializer_list<CsvCell> fields);
    // Pushes out what the stream still buffers; a failure there throws as a row would.
    void Finish();

private:
    std::ostream& m_out;
    std::string m_row;  // the row being written, kept for its memory
};

}  // namespace tarvex
