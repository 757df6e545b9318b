// Writing CSV as RFC 4180 has it: fields with a comma, quote or line break are quoted, quotes
// doubled, every row ended by CRLF.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace tarvex {

std::string CsvField(std::string_view field);
std::string CsvRow(std::initializer_list<std::string_view> fields);

}  // namespace tarvex
