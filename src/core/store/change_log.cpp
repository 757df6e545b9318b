// The change log: read back entry by entry, and the undo of its newest change.
#include <vector>

#include "core/history/record_csv.h"
#include "core/store/draw_rows.h"
#include "core/store/record_file.h"
#include "core/store/record_store.h"
#include "core/store/sqlite.h"

namespace tarvex {

std::string RecordStore::ForEachChange(const std::function<void(const ChangeEntry&)>& entry) const {
    if (!m_db) return Where() + "the change log cannot be read: the file is not open";
    try {
        // A store opened for changes and checked whole needs no more; a reading checked the
        // draws only.
        if (!m_writable || !m_checked) {
            SqliteStatement check = m_db->Prepare("PRAGMA quick_check(changes)");
            if (check.Step() && check.Text(0) != "ok") {
                return Where() +
                       "the change log cannot be read: the database is damaged: " + check.Text(0);
            }
        }
        SqliteStatement rows = m_db->Prepare(
            "SELECT change_no, kind, undoes, draw_index, before1, before2, before3, before4, "
            "before5, after1, after2, after3, after4, after5, time FROM changes ORDER BY entry");
        ChangeEntry row;
        while (rows.Step()) {
            row.change = static_cast<int>(rows.Integer(0));
            const std::string kind = rows.Text(1);
            row.kind = kind == "import" ? ChangeKind::kImport
                       : kind == "undo" ? ChangeKind::kUndo
                                        : ChangeKind::kSave;
            row.undoes = rows.IsNull(2) ? 0 : static_cast<int>(rows.Integer(2));
            row.index = static_cast<int>(rows.Integer(3));
            row.before = ReadCards(rows, 4);
            row.after = ReadCards(rows, 9);
            row.time = rows.Text(14);
            entry(row);
        }
    } catch (const SqliteError& e) {
        return Where() + "the change log cannot be read: " + e.what();
    }
    return {};
}

ChangeLog RecordStore::Changes() const {
    ChangeLog log;
    log.error = ForEachChange([&](const ChangeEntry& e) { log.entries.push_back(e); });
    if (!log.error.empty()) log.entries.clear();
    return log;
}

UndoReport RecordStore::UndoLastChange() {
    UndoReport report;
    if (std::string refused = ChangeRefusal(); !refused.empty()) {
        report.error = std::move(refused);
        return report;
    }
    if (!m_writable) {
        report.error = Where() + "opened for reading only";
        return report;
    }
    try {
        SqliteTransaction transaction(*m_db);
        // Undos pop changes off a stack: the newest change that is neither an undo nor undone.
        const std::int64_t target = m_db->QueryInteger(
            "SELECT coalesce(max(change_no), 0) FROM changes WHERE kind <> 'undo' AND change_no "
            "NOT IN (SELECT undoes FROM changes WHERE undoes IS NOT NULL)");
        if (target == 0) {
            report.error = Where() + "there is no change to undo";
            return report;
        }
        SqliteStatement entries = m_db->Prepare(
            "SELECT draw_index, before1, before2, before3, before4, before5, after1, after2, "
            "after3, after4, after5 FROM changes WHERE change_no = ?1 ORDER BY entry DESC");
        entries.Bind(1, target);
        std::vector<Draw> updated = m_record.History().archive;
        const std::int64_t change = NextChangeNumber(*m_db);
        ChangeWriter writer(*m_db, change, ChangeKind::kUndo, target);
        while (entries.Step()) {
            const int index = static_cast<int>(entries.Integer(0));
            const std::optional<Draw> before = ReadCards(entries, 1);
            const std::optional<Draw> after = ReadCards(entries, 6);
            const std::string which = "change " + std::to_string(target) + " cannot be undone: ";
            const bool holds = after && index >= 0 &&
                               static_cast<std::size_t>(index) < updated.size() &&
                               updated[static_cast<std::size_t>(index)] == *after;
            if (!holds) {
                report.error = Where() + which + "draw " + std::to_string(index) +
                               " no longer holds the cards it set";
                return report;
            }
            if (before) {
                updated[static_cast<std::size_t>(index)] = *before;
            } else {
                if (static_cast<std::size_t>(index) + 1 != updated.size()) {
                    report.error = Where() + which + "the draw " + std::to_string(index) +
                                   " it added is no longer the newest";
                    return report;
                }
                updated.pop_back();
            }
            writer.Apply(index, after, before);
        }
        const std::size_t builtin = BuiltinHistory().archive.size();
        if (updated.size() < builtin) {
            report.error = Where() + "change " + std::to_string(target) +
                           " cannot be undone: the record would hold fewer draws than the " +
                           std::to_string(builtin) + " built-in ones";
            return report;
        }
        writer.Finish();
        transaction.Commit();
        m_record = DrawRecord(HistoryFromArchive(std::move(updated)));
        report.undone = static_cast<int>(target);
        report.change = static_cast<int>(change);
    } catch (const SqliteError& e) {
        report = UndoReport{};
        report.error = Where() + "nothing was undone: " + e.what();
    }
    return report;
}

}  // namespace tarvex
