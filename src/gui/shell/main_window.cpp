/*
 * Puts the shared state in order for a run, builds the opening screen's buttons from the installed
 * screen table and draws the title picture. The constructor calls StartState before
 * ListenToRecord, because listening needs a record already in the state. From then on a change of
 * the record reaches this window first and then the screens below it.
 */
#include "gui/shell/main_window.h"

#include <QPointer>

namespace tarvex {

namespace {

// "Exit Program" stands between the tops of the two columns of screen buttons.
constexpr OpeningButton kExitProgram = {cmExitProgram, "Exit Program", 259, 260, 120, 70};

constexpr int kTitleX = 191;
constexpr int kTitleY = 55;

}  // namespace

void StartState(AnalyzerState& state, RecordAccess access) {
    state.screenId = kMainScreen;
    state.record.reset();  // its writer lock first
    if (state.openingRecord.valid()) {
        state.record = state.openingRecord.get();
    } else {
        state.record = LiveRecord::Open(access);
    }
    // These hooks run once the record is in place, so a screen's start-up can use it.
    for (const ScreenRow& row : InstalledScreens()) {
        if (row.atStartUp) row.atStartUp(state);
    }
    state.testedCard = 1;
}

MainWindow::MainWindow(AnalyzerState& state, RecordAccess access)
    : AnalyzerScreen(nullptr, MainWindowRow(), state) {
    Pictures().LoadTitle(PictureScale());
    for (const ScreenRow& row : InstalledScreens()) {
        if (row.openedFrom != kMainScreen || !row.button.caption) continue;
        const OpeningButton& b = row.button;
        AddButton(b.id, b.caption, b.x, b.y, b.width, b.height);
    }
    const OpeningButton& b = kExitProgram;
    AddButton(b.id, b.caption, b.x, b.y, b.width, b.height);
    setAttribute(Qt::WA_DeleteOnClose);
    StartState(state, access);
    ListenToRecord();
}

void MainWindow::ListenToRecord() {
    // The window deletes itself on close while the state lives on, so a late notification must
    // find null here, not a dangling pointer.
    QPointer<MainWindow> self(this);
    Shared().record->OnChange([self] {
        if (!self) return;
        self->RecordChanged();
        for (AnalyzerScreen* screen : self->findChildren<AnalyzerScreen*>())
            screen->RecordChanged();
    });
}

void MainWindow::Paint(DeviceContext& dc) const {
    DrawPicture(dc, kTitleX, kTitleY, Pictures().handles[ScreenPictures::kTitle]);
}

}  // namespace tarvex
