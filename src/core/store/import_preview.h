// What an import of a transfer CSV would do to a record, found before anything is applied: the
// same checks as the import itself, then how many of the file's draws would be added, changed or
// left as they are. Reading only; the import proper checks the file again as it applies it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/history/cards.h"
#include "core/store/record_store.h"
#include "core/store/transfer_csv.h"

namespace tarvex {

struct ImportPreview {
    std::vector<RowProblem> problems;  // the first problems, kNamedProblems at most
    std::int64_t problemCount = 0;     // every line with a problem: the import would change nothing
    std::string error;                 // the file cannot be read
    int added = 0;
    int changed = 0;
    int unchanged = 0;

    bool Ok() const { return problemCount == 0 && error.empty(); }
};

// The file at `source` checked against `archive` (DrawIndex 0 first), read a line at a time.
ImportPreview PreviewImportFile(const std::filesystem::path& source,
                                const std::vector<Draw>& archive);

// The problems of a file as tarvex-cli import names them: "line 12: ..." for each named one, then
// "FILE: nothing was imported: N lines have problems (the first 100 named above)".
std::vector<std::string> ImportProblemLines(const std::vector<RowProblem>& problems,
                                            std::int64_t problemCount, const std::string& file);

}  // namespace tarvex
