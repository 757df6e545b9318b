/*
 * Keeps a view of the rows given at start-up and scans it in order, by number or by opener and
 * command; the first match wins. Until rows are installed the view is empty and both lookups give
 * nullptr.
 */
#include "gui/shell/screen_table.h"

namespace tarvex {

namespace {

std::span<const ScreenRow>& Installed() {
    static std::span<const ScreenRow> rows;
    return rows;
}

}  // namespace

void InstallScreenTable(std::span<const ScreenRow> rows) { Installed() = rows; }

std::span<const ScreenRow> InstalledScreens() { return Installed(); }

const ScreenRow* ScreenRowOf(int number) {
    for (const ScreenRow& row : Installed()) {
        if (row.number == number) return &row;
    }
    return nullptr;
}

const ScreenRow* ScreenOpenedBy(int opener, int command) {
    for (const ScreenRow& row : Installed()) {
        if (row.openedFrom == opener && row.button.id == command) return &row;
    }
    return nullptr;
}

// Kept apart from the installed rows: built on the first call, and the same object is returned
// from then on.
const ScreenRow& MainWindowRow() {
    static const ScreenRow row = [] {
        ScreenRow r;
        r.number = 0;
        r.caption = "KX State 'Tarvex' Lottery Analyzer";
        r.menu = "menum";
        r.objectName = "mainWindow";
        r.description = "The main window: each button opens one of the analyses of the record.";
        return r;
    }();
    return row;
}

}  // namespace tarvex
