/*
 * Sorts the parsed rows of a transfer file into counts by comparing each with the archive's draw
 * at the same index, and words the problems of a refused file as lines of text.
 */
#include "core/store/import_preview.h"

namespace tarvex {

ImportPreview PreviewImportFile(const std::filesystem::path& source,
                                const std::vector<Draw>& archive) {
    ImportPreview preview;
    TransferReader reader(static_cast<int>(archive.size()));
    preview.error = ReadTransferFile(source, reader);
    if (!preview.error.empty()) return preview;
    TransferParse parse = reader.Finish();
    if (!parse.Ok()) {
        preview.problems = std::move(parse.problems);
        preview.problemCount = parse.problemCount;
        return preview;
    }
    for (const TransferRow& row : parse.rows) {
        const auto index = static_cast<std::size_t>(row.index);
        // The archive does not grow here as the import's copy does, so every index past its end is
        // an added draw: with 100 draws held, rows 100 and 101 both count.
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
    // The total can exceed the problems listed: 250 with 100 listed ends in "(the first 100 named
    // above)", 3 with 3 listed has no such ending. This closing line is added even for a count of
    // 0.
    const auto named = static_cast<std::int64_t>(problems.size());
    lines.push_back(
        file + ": nothing was imported: " + std::to_string(problemCount) +
        (problemCount == 1 ? " line has a problem" : " lines have problems") +
        (problemCount > named ? " (the first " + std::to_string(named) + " named above)" : ""));
    return lines;
}

}  // namespace tarvex
