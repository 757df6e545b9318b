// One row of CSV as the command line writes it (RFC 4180): the fields quoted where they need it,
// joined by commas, ended by CRLF.
#pragma once

#include <initializer_list>
#include <string>

#include "core/history/record_csv.h"

namespace tarvex {

inline std::string CsvLine(std::initializer_list<std::string> fields) {
    std::string line;
    bool first = true;
    for (const std::string& f : fields) {
        if (!first) line += ',';
        first = false;
        line += CsvField(f);
    }
    return line + "\r\n";
}

}  // namespace tarvex
