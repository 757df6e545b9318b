#include "gui/shell/record_notice.h"

#include <QMessageBox>

#include "core/store/live_record.h"

namespace tarvex {

namespace {

constexpr const char* kNoticeTitle = "Tarvex record";
constexpr const char* kFileFaultText =
    "The stored record cannot be used. The program shows the built-in record, and saving is "
    "off: a draw entered in this run is not kept. Nothing on disk has been changed.";
constexpr const char* kReadOnlyText =
    "The stored record cannot take changes. The program shows it as it stands, and saving is "
    "off: a draw entered in this run is not kept. Nothing on disk has been changed.";
constexpr const char* kInUseText =
    "The record is being changed by another program (a tarvex-cli command). Saving is off for "
    "this run: a draw entered now is not kept. Start the program again once that command has "
    "ended.";

}  // namespace

QMessageBox* MakeRecordNotice(QWidget* parent, const LiveRecord& record) {
    const std::string& problem = record.Problem();
    if (problem.empty()) return nullptr;
    const char* text = record.InUse()                  ? kInUseText
                       : record.StoredRecordReadOnly() ? kReadOnlyText
                                                       : kFileFaultText;
    auto* box = new QMessageBox(QMessageBox::Warning, kNoticeTitle, text, QMessageBox::Ok, parent);
    box->setObjectName("recordNotice");
    box->setInformativeText(QString::fromStdString(problem));
    box->setAttribute(Qt::WA_DeleteOnClose);
    return box;
}

void ShowRecordNotice(QWidget* parent, const LiveRecord& record) {
    if (QMessageBox* box = MakeRecordNotice(parent, record)) box->open();
}

}  // namespace tarvex
