// The one message the program gives of its own: why saving is off for this run.
#pragma once

#include <string>

class QMessageBox;
class QWidget;

namespace tarvex {

class LiveRecord;

// The box that says what is wrong with the store and that nothing entered will be kept, or
// nullptr when the run's record is as it should be. Not yet shown; it deletes itself when closed.
QMessageBox* MakeRecordNotice(QWidget* parent, const LiveRecord& record);

// Opens that box over `parent` (window-modal, not blocking), if there is anything to say.
void ShowRecordNotice(QWidget* parent, const LiveRecord& record);

// Once `window` has painted its first frame, starts the record's whole check off the event loop;
// should the file fail it, the box says so over `window` as soon as the answer is there.
void CheckRecordAfterFirstFrame(QWidget* window, LiveRecord& record);

}  // namespace tarvex
