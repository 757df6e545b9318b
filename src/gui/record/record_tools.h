// The record's tools of the main window's "Record" popup: importing draws from a CSV file,
// exporting the record, undoing its newest change and reading its change log. Each runs on the
// run's own record (the state's LiveRecord), so every open window follows a change at once, and
// says what went wrong in the words tarvex-cli uses.
#pragma once

#include <QString>
#include <span>

#include "gui/shell/menu_tools.h"

namespace tarvex {

class AnalyzerScreen;

// The rows of the popup's tools, for InstallMenuTools.
std::span<const MenuTool> RecordMenuTools();

// The object names of the dialogs and boxes the tools open over their window, for tests and
// tools that look them up.
inline constexpr const char* kImportFileDialog = "importFile";
inline constexpr const char* kExportFileDialog = "exportFile";
inline constexpr const char* kImportConfirmBox = "importConfirm";
inline constexpr const char* kUndoConfirmBox = "undoConfirm";
inline constexpr const char* kRecordToolProblemBox = "recordToolProblem";
inline constexpr const char* kRecordToolNoteBox = "recordToolNote";
inline constexpr const char* kChangeLogDialog = "changeLog";

// What the file dialogs hand on, for a caller that has the path already: the checks of the
// import then its confirmation, and the export.
void ImportDrawsFrom(AnalyzerScreen& window, const QString& file);
void ExportRecordTo(AnalyzerScreen& window, const QString& file);

}  // namespace tarvex
