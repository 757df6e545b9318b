// The record's tools on the run's own record: an import, an undo, the change log and an export go
// through the store the run holds open, under its writer lock, and a change is told to every
// listener as a save is.
#include "core/store/live_record.h"

namespace tarvex {

namespace {

constexpr const char* kNothingChanged = "; nothing was changed";

}  // namespace

std::string LiveRecord::ChangeRefusal() const {
    if (m_access == RecordAccess::kReadOnly) return "the record is open for reading only";
    if (m_saves == Saves::kToMemory) return "the record is kept in memory only, with no change log";
    // The diagnosis the opening gave, as tarvex-cli words a refused change; without a store
    // (a damaged file) the run's own account of it.
    if (!m_opening.error.empty()) return m_opening.error + kNothingChanged;
    return m_problem;
}

void LiveRecord::TellListeners() {
    for (const auto& listener : m_listeners) listener();
}

ImportPreview LiveRecord::PreviewImport(const std::filesystem::path& source) const {
    return PreviewImportFile(source, Record().History().archive);
}

ImportReport LiveRecord::Import(const std::filesystem::path& source) {
    if (m_saves != Saves::kToStore) {
        ImportReport refused;
        refused.error = ChangeRefusal();
        return refused;
    }
    ImportReport report = m_opening.store->ImportCsvFile(source);
    if (report.change != 0) TellListeners();
    return report;
}

UndoReport LiveRecord::UndoLastChange() {
    if (m_saves != Saves::kToStore) {
        UndoReport refused;
        refused.error = ChangeRefusal();
        return refused;
    }
    UndoReport report = m_opening.store->UndoLastChange();
    if (report.error.empty()) TellListeners();
    return report;
}

ChangeLog LiveRecord::Changes() const {
    if (!m_opening.store) return {};
    return m_opening.store->Changes();
}

std::optional<UndoTarget> LiveRecord::NextUndo() const {
    if (!m_opening.store) return std::nullopt;
    const ChangeLog log = m_opening.store->Changes();
    if (!log.error.empty()) return std::nullopt;
    return NewestUndoable(log.entries);
}

std::string LiveRecord::Export(const std::filesystem::path& target) const {
    if (m_opening.store) return m_opening.store->ExportCsv(target);
    // A damaged file is named, as tarvex-cli names it, rather than the built-in record written in
    // its place.
    if (m_saves == Saves::kRefused && !m_problem.empty()) return m_problem;
    return ExportTransferCsv(Record().History().archive, target, DefaultStorePaths().paths.file);
}

}  // namespace tarvex
