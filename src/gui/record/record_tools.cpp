/*
 * Runs four menu actions on the record held in a window's shared state: import, export, undo and
 * the change log. Dialogs are opened without blocking, so the function that opens one returns at
 * once and the rest of the work happens in a signal handler. An import goes from the file dialog
 * to ImportDrawsFrom, which previews the file and asks, and only then to ApplyImport, which
 * writes. An undo asks first too, while an export starts as soon as a file is chosen. Failures
 * come back as text in a report and end in a warning box.
 */
#include "gui/record/record_tools.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <string>
#include <vector>

#include "core/store/change_summary.h"
#include "core/store/import_preview.h"
#include "gui/shell/analyzer_screen.h"
#include "gui/shell/commands.h"

namespace tarvex {

namespace {

// No more problems than this are shown in the box itself; its details hold all that were named.
constexpr std::size_t kShownProblems = 10;

// Qt splits the filters at ";;" and starts with the first, so a file with another ending is listed
// only after switching to the second.
constexpr const char* kCsvFilter = "CSV files (*.csv);;All files (*)";

std::filesystem::path PathOf(const QString& file) { return file.toStdString(); }

// The bytes are read as UTF-8, which is what fromStdString expects.
QString Text(const std::string& s) { return QString::fromStdString(s); }

// A box over `window`, modal without a loop of its own; it goes when it closes.
QMessageBox* MessageBox(AnalyzerScreen& window, QMessageBox::Icon icon, const char* name,
                        const QString& title, const QString& text, const QString& more,
                        QMessageBox::StandardButtons buttons = QMessageBox::Ok) {
    // The window is the parent, so a box still open when the window is destroyed goes with it.
    auto* box = new QMessageBox(icon, title, text, buttons, &window);
    box->setObjectName(name);
    box->setInformativeText(more);
    // Closing deletes the box, so a caller must open it and keep no pointer for use after that. A
    // box that is never opened would stay until its window goes.
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

// The text says what did not happen and the reason goes below it as the box's informative text.
// The call returns while the box is still up.
void Problem(AnalyzerScreen& window, const QString& title, const QString& text,
             const std::string& reason) {
    MessageBox(window, QMessageBox::Warning, kRecordToolProblemBox, title, text, Text(reason))
        ->open();
}

void Note(AnalyzerScreen& window, const QString& title, const QString& text, const QString& more) {
    MessageBox(window, QMessageBox::Information, kRecordToolNoteBox, title, text, more)->open();
}

// `count` is passed beside the vector because the total is a figure of its own; ImportProblemLines
// turns both into the lines shown here.
void ShowProblems(AnalyzerScreen& window, const std::vector<RowProblem>& problems,
                  std::int64_t count, const QString& file) {
    const std::vector<std::string> lines = ImportProblemLines(problems, count, file.toStdString());
    QStringList shown, all;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        all << Text(lines[i]);
        // The first problems, and always the last line that counts them.
        if (i < kShownProblems || i + 1 == lines.size()) shown << Text(lines[i]);
    }
    QMessageBox* box = MessageBox(window, QMessageBox::Warning, kRecordToolProblemBox,
                                  "Import Draws", "Nothing was imported.", shown.join('\n'));
    // Details are added only when a line was left out above. With 11 lines the box shows the first
    // 10 and the last, which is all of them; with 12 the eleventh is missing, so the details list
    // all 12.
    if (lines.size() > kShownProblems + 1) box->setDetailedText(all.join('\n'));
    box->open();
}

QString Draws(int n) { return QString::number(n) + (n == 1 ? " draw" : " draws"); }

// Runs once the user has agreed. It hands the record the path, not the preview, so the file is
// read afresh and can still be refused. Success opens no box.
void ApplyImport(AnalyzerScreen& window, const QString& file) {
    AnalyzerState& state = window.Shared();
    const ImportReport report = state.record->Import(PathOf(file));
    if (!report.error.empty()) {
        Problem(window, "Import Draws", "Nothing was imported.", report.error);
    } else if (report.problemCount > 0) {
        // The file changed after it was checked: the import checked it again and took nothing.
        ShowProblems(window, report.problems, report.problemCount, file);
    }
}

// --- the popup's items ---------------------------------------------------------------------------

void ImportDraws(AnalyzerScreen& window) {
    auto* dialog = new QFileDialog(&window, "Import Draws", QString(), kCsvFilter);
    dialog->setObjectName(kImportFileDialog);
    // Qt's own dialog on every platform: the same for a user as for a test that fills it in.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // One file, and it must exist, so a mistyped name is not handed on.
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The handler runs after this function has returned. The QPointer turns null when the window
    // is destroyed, which a plain reference could not show.
    QPointer<AnalyzerScreen> owner(&window);
    // Qt emits fileSelected only when the dialog is accepted; cancelling leaves the record
    // untouched.
    QObject::connect(dialog, &QFileDialog::fileSelected, &window, [owner](const QString& file) {
        if (owner) ImportDrawsFrom(*owner, file);
    });
    dialog->open();
}

void ExportRecord(AnalyzerScreen& window) {
    auto* dialog = new QFileDialog(&window, "Export Record", QString(), kCsvFilter);
    dialog->setObjectName(kExportFileDialog);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // In save mode Qt's dialog asks before an existing file is chosen for replacement, so
    // ExportRecordTo does not ask again.
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // Unlike the import, this must accept the name of a file that does not exist yet.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<AnalyzerScreen> owner(&window);
    QObject::connect(dialog, &QFileDialog::fileSelected, &window, [owner](const QString& file) {
        if (owner) ExportRecordTo(*owner, file);
    });
    dialog->open();
}

void UndoLastChange(AnalyzerScreen& window) {
    AnalyzerState& state = window.Shared();
    // Asked for here as well as in CanUndo, since the text of the question needs the target. With
    // nothing to undo no box opens.
    const std::optional<UndoTarget> target = state.record->NextUndo();
    if (!target) return;
    QMessageBox* box = MessageBox(
        window, QMessageBox::Question, kUndoConfirmBox, "Undo Last Change",
        "Undo " + Text(UndoTargetText(*target)) + "?",
        "The draws go back to the cards they had before it; the undo is a change of its own.",
        QMessageBox::Yes | QMessageBox::No);
    // Pressing Enter without reading declines; the import's confirmation does the same.
    box->setDefaultButton(QMessageBox::No);
    QPointer<AnalyzerScreen> owner(&window);
    // The signal comes however the box is closed, so the clicked button decides and the result
    // code is ignored. The box can still be read here because Qt's delete on close waits for the
    // event loop.
    QObject::connect(box, &QMessageBox::finished, &window, [owner, box](int) {
        if (!owner || box->standardButton(box->clickedButton()) != QMessageBox::Yes) return;
        const UndoReport report = owner->Shared().record->UndoLastChange();
        if (!report.error.empty()) {
            Problem(*owner, "Undo Last Change", "Nothing was undone.", report.error);
        }
    });
    box->open();
}

// The table is filled once from the log as it stands at opening; later changes do not reach an
// open dialog.
void ShowChangeLog(AnalyzerScreen& window) {
    const ChangeLog log = window.Shared().record->Changes();
    if (!log.error.empty()) {
        Problem(window, "Change Log", "The change log cannot be shown.", log.error);
        return;
    }
    const std::vector<ChangeRow> rows = ChangeRowsNewestFirst(log.entries);
    auto* dialog = new QDialog(&window);
    dialog->setObjectName(kChangeLogDialog);
    dialog->setWindowTitle("Change Log");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dialog);
    // The order must match `cells` below. The number of headers also bounds the loop over the
    // cells, so a new column needs an entry in both lists.
    const QStringList headers{"Change", "Kind",   "Undoes", "Draw",
                              "Date",   "Before", "After",  "Time"};
    auto* table = new QTableWidget(static_cast<int>(rows.size()), headers.size(), dialog);
    table->setObjectName("changeLogTable");
    table->setAccessibleName("Change log, newest first");
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->hide();
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const ChangeRow& row = rows[static_cast<std::size_t>(r)];
        const std::string cells[] = {row.change, row.kind,   row.undoes, row.index,
                                     row.date,   row.before, row.after,  row.time};
        for (int c = 0; c < headers.size(); ++c) {
            // The table takes ownership of each item.
            table->setItem(r, c, new QTableWidgetItem(Text(cells[c])));
        }
    }
    // Widths are measured from the contents, so this has to follow the filling.
    table->resizeColumnsToContents();
    layout->addWidget(table);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    // A Close button has the reject role, so its click arrives as `rejected`.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog->resize(620, 400);
    dialog->open();
}

// Tests the record first, so a state without one simply has nothing to undo.
bool CanUndo(const AnalyzerState& state) {
    return state.record && state.record->NextUndo().has_value();
}

const MenuTool kTools[] = {
    {cmImportDraws, &ImportDraws},
    {cmExportRecord, &ExportRecord},
    {cmUndoLastChange, &UndoLastChange, &CanUndo},
    {cmChangeLog, &ShowChangeLog},
};

}  // namespace

// The table has static storage, so the span stays valid after the call.
std::span<const MenuTool> RecordMenuTools() { return kTools; }

// Stops at the first of three outcomes that leave nothing to do: an error for the whole file,
// problems in its rows, or no difference from the record. Only past these is the user asked.
void ImportDrawsFrom(AnalyzerScreen& window, const QString& file) {
    AnalyzerState& state = window.Shared();
    const ImportPreview preview = state.record->PreviewImport(PathOf(file));
    if (!preview.error.empty()) {
        Problem(window, "Import Draws", "Nothing was imported.", preview.error);
        return;
    }
    if (!preview.Ok()) {
        ShowProblems(window, preview.problems, preview.problemCount, file);
        return;
    }
    // For instance, 12 draws that all match the record give 0 added and 0 changed, and a note
    // instead of a question.
    if (preview.added + preview.changed == 0) {
        Note(window, "Import Draws", "Nothing to import.",
             "The " + Draws(preview.unchanged) + " of " + file +
                 " are in the record with the same cards already; the record is unchanged.");
        return;
    }
    QMessageBox* box = MessageBox(
        window, QMessageBox::Question, kImportConfirmBox, "Import Draws", "Import " + file + "?",
        Draws(preview.added) + " added, " + Draws(preview.changed) + " changed, " +
            Draws(preview.unchanged) +
            " unchanged.\n\nThe import is one change of the record: \"Undo Last Change\" "
            "reverses it whole.",
        QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::No);
    QPointer<AnalyzerScreen> owner(&window);
    // The path is captured by value, because the caller's string may be gone when the user
    // answers.
    QObject::connect(box, &QMessageBox::finished, &window, [owner, box, file](int) {
        if (owner && box->standardButton(box->clickedButton()) == QMessageBox::Yes) {
            ApplyImport(*owner, file);
        }
    });
    box->open();
}

void ExportRecordTo(AnalyzerScreen& window, const QString& file) {
    AnalyzerState& state = window.Shared();
    if (file.isEmpty()) return;
    // The returned text is empty on success; anything else is the reason for the failure.
    const std::string error = state.record->Export(PathOf(file));
    if (!error.empty()) {
        Problem(window, "Export Record", "The record was not exported.", error);
        return;
    }
    Note(window, "Export Record", "The record was exported.",
         "The " + Draws(state.TotalDraws()) + " of the record are in " + file + ".");
}

}  // namespace tarvex
