#include "gui/shell/record_notice.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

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

namespace {

// Waits on its window for the first paint, then for the frame to be out, then starts the check.
class FirstFrameWatch : public QObject {
public:
    FirstFrameWatch(QWidget* window, LiveRecord& record)
        : QObject(window), m_window(window), m_record(record) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Paint) {
            m_window->removeEventFilter(this);
            // Queued: it runs once the paint and the flush of its frame are done.
            QTimer::singleShot(0, this, [this] { Start(); });
        }
        return false;
    }

private:
    void Start() {
        QPointer<QWidget> window(m_window);
        LiveRecord* record = &m_record;
        // The answer comes on the check's thread; it is taken on this one. The application
        // outlives the record, whose store waits for its thread as it goes.
        m_record.StartWholeCheck([window, record] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [window, record] {
                    if (!window) return;
                    record->SettleWholeCheck();
                    if (record->TakeLateProblem()) ShowRecordNotice(window, *record);
                },
                Qt::QueuedConnection);
        });
    }

    QWidget* m_window;
    LiveRecord& m_record;
};

}  // namespace

void CheckRecordAfterFirstFrame(QWidget* window, LiveRecord& record) {
    new FirstFrameWatch(window, record);
}

}  // namespace tarvex
