// Calls of the store that only tests make: a save by the window's row, an import of a text held
// in memory, each through the calls the programs make, and a run's record kept in memory alone.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "core/history/cards.h"
#include "core/history/draw_history.h"
#include "core/store/live_record.h"
#include "core/store/record_store.h"

namespace tarvex {

// The record of a run that keeps no file: a save changes it in memory and ends with it.
struct RecordInMemory {
    static LiveRecord Of(DrawHistory history) {
        return LiveRecord(std::move(history), LiveRecord::Saves::kToMemory);
    }
};

// Saves `draw` as window row 1..209 of the store's record (209: the draw after the newest); a row
// out of range is refused in the record's own words, and nothing changes.
inline std::string SaveDrawAtRow(RecordStore& store, int row, const Draw& draw) {
    if (row < 1 || row > kNewDrawRow) {
        DrawRecord unchanged = store.Record();
        return unchanged.StoreDraw(row, draw);
    }
    return store.SaveDrawAt(store.Record().ArchiveIndexOfRow(row), draw);
}

// Imports `text` as a transfer CSV, from a file of its own outside the store's folder.
inline ImportReport ImportText(RecordStore& store, std::string_view text) {
    std::string name = (std::filesystem::temp_directory_path() / "tarvex-import-XXXXXX").string();
    const int fd = mkstemp(name.data());
    if (fd < 0) {
        ImportReport failed;
        failed.error = "the test's import file cannot be made";
        return failed;
    }
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    ImportReport report = store.ImportCsvFile(name);
    std::filesystem::remove(name);
    return report;
}

}  // namespace tarvex
