// A draw entered the way a user enters it, on screen 7 and screen 13, is there after the program
// starts again, on every screen that reads the record.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "analyses/frequency.h"
#include "archive/date_selection.h"
#include "entry/entry_slots.h"
#include "program/screens.h"
#include "shell/analyzer_state.h"
#include "shell/main_window.h"
#include "shell/record_startup.h"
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
std::unique_ptr<MainWindow> Start() {
    CloseRecord();
    State() = AnalyzerState{};
    auto main = std::make_unique<MainWindow>();
    main->show();
    Settle();
    return main;
}

TEST(Persistence, AnEnteredDrawIsThereAfterARestart) {
    const TemporaryDataHome home;
    InstallScreenTable(ProgramScreens());
    const Draw entered = {3, 17, 29, 41, 52};
    {
        std::unique_ptr<MainWindow> main = Start();
        ASSERT_TRUE(SavingOn()) << RecordProblem();
        Click(*main, 1006);  // "Enter New or Change Old Data"
        AnalyzerScreen* select = Front(*main);
        ASSERT_NE(select, nullptr);
        select->Command(kLastEnteredDraw);
        select->Command(kOneDrawAhead);  // the next draw, not yet held
        Settle();
        ASSERT_EQ(State().pickedDraw.entryDraw, kNewDrawRow);
        Click(*select, cmOpenFollowOn);
        AnalyzerScreen* entry = Front(*main);
        ASSERT_NE(entry, nullptr);
        ASSERT_EQ(State().screenId, kDataEntry);
        for (CardCode card : entered) {
            const Box b = EntryCardCellOf(card).pickBox;
            QTest::mouseClick(&entry->CanvasWidget(), Qt::LeftButton, {},
                              QPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
            Settle();
        }
        Click(*entry, 1000);  // "Save New Data and Exit"
        EXPECT_EQ(State().screenId, kEntrySelect);
        EXPECT_EQ(State().TotalDraws(), 388);
        Click(*select, cmExit);
    }
    Settle();

    std::unique_ptr<MainWindow> main = Start();
    const AnalyzerState& state = State();
    ASSERT_EQ(state.TotalDraws(), 388);
    EXPECT_EQ(state.record->ArchiveDraw(387), entered);
    EXPECT_EQ(state.record->WindowRow(208), entered);
    // The two-year analyses count it: the Frequency Analyzer's 12 newest draws hold it.
    const FrequencyFigures newest = Frequencies(state.record->Window(), 5);
    for (CardCode card : entered) EXPECT_GE(newest.counts[card], 1) << int(card);
    // The archive screens open on it: the frequency chart counts 388 draws.
    Click(*main, 1004);
    AnalyzerScreen* chartSelect = Front(*main);
    ASSERT_NE(chartSelect, nullptr);
    EXPECT_EQ(State().pickedDraw.calendarCursor, 387);
    Click(*chartSelect, cmOpenFollowOn);
    EXPECT_EQ(State().screenId, kFrequencyChart);
    EXPECT_NE(State().chartEndText.find("(388 Draws)"), std::string::npos) << State().chartEndText;
    main.reset();
    Settle();
    CloseRecord();
    State() = AnalyzerState{};
}

}  // namespace
}  // namespace tarvex
