// A draw entered the way a user enters it, on screen 7 and screen 13, is there after the program
// starts again, on every screen that reads the record.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "core/analyses/frequency.h"
#include "core/archive/date_selection.h"
#include "core/entry/entry_slots.h"
#include "core/store/live_record.h"
#include "gui/program/screens.h"
#include "gui/shell/analyzer_state.h"
#include "gui/shell/main_window.h"
#include "temporary_data_home.h"

namespace tarvex {
namespace {

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

AnalyzerScreen* Front(MainWindow& main) {
    AnalyzerScreen* front = nullptr;
    for (AnalyzerScreen* s : main.findChildren<AnalyzerScreen*>()) {
        if (s->isVisible()) front = s;
    }
    return front;
}

void Click(AnalyzerScreen& window, int button) {
    QPushButton* b = window.Button(button);
    ASSERT_NE(b, nullptr) << button;
    QTest::mouseClick(b, Qt::LeftButton);
    Settle();
}

// The program as it starts: the state new, the record read from the store.
std::unique_ptr<MainWindow> Start(AnalyzerState& shared) {
    shared = AnalyzerState{};  // the record of the run before, and its writer lock, let go
    auto main = std::make_unique<MainWindow>(shared);
    main->show();
    Settle();
    return main;
}

TEST(Persistence, AnEnteredDrawIsThereAfterARestart) {
    const TemporaryDataHome home;
    InstallScreenTable(ProgramScreens());
    const Draw entered = {3, 17, 29, 41, 52};
    AnalyzerState shared;
    {
        std::unique_ptr<MainWindow> main = Start(shared);
        ASSERT_TRUE(shared.record->SavingOn()) << shared.record->Problem();
        Click(*main, cmOpenEntrySelect);  // "Enter New or Change Old Data"
        AnalyzerScreen* select = Front(*main);
        ASSERT_NE(select, nullptr);
        select->Command(cmLastEnteredDraw);
        select->Command(cmOneDrawAhead);  // the next draw, not yet held
        Settle();
        ASSERT_EQ(shared.pickedDraw.entryDraw, kNewDrawRow);
        Click(*select, cmOpenFollowOn);
        AnalyzerScreen* entry = Front(*main);
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(shared.screenId, kDataEntry);
        for (CardCode card : entered) {
            const Box b = EntryCardCellOf(card).pickBox;
            QTest::mouseClick(&entry->CanvasWidget(), Qt::LeftButton, {},
                              QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
            Settle();
        }
        Click(*entry, cmSaveAndExit);  // "Save New Data and Exit"
        EXPECT_EQ(shared.screenId, kEntrySelect);
        EXPECT_EQ(shared.TotalDraws(), 388);
        Click(*select, cmExit);
    }
    Settle();

    std::unique_ptr<MainWindow> main = Start(shared);
    const AnalyzerState& state = shared;
    ASSERT_EQ(state.TotalDraws(), 388);
    EXPECT_EQ(state.Record().ArchiveDraw(387), entered);
    EXPECT_EQ(state.Record().WindowRow(208), entered);
    // The two-year analyses count it: the Frequency Analyzer's 12 newest draws hold it.
    const FrequencyFigures newest = Frequencies(state.Record().Window(), 5);
    for (CardCode card : entered) EXPECT_GE(newest.counts[card], 1) << int(card);
    // The archive screens open on it: the frequency chart counts 388 draws.
    Click(*main, cmOpenFrequencyChartSelect);
    AnalyzerScreen* chartSelect = Front(*main);
    ASSERT_NE(chartSelect, nullptr);
    EXPECT_EQ(shared.pickedDraw.calendarCursor, 387);
    Click(*chartSelect, cmOpenFollowOn);
    EXPECT_EQ(shared.screenId, kFrequencyChart);
    const std::string chartEnd = ChartEndText(shared.pickedDraw.calendarCursor);
    EXPECT_NE(chartEnd.find("(388 Draws)"), std::string::npos) << chartEnd;
    main.reset();
    Settle();
}

}  // namespace
}  // namespace tarvex
