// Ctrl+Shift+C copies a screen's figures as the rows of the matching tarvex-cli command, and
// Ctrl+G on a date selection goes to the draw of a date or a draw number.
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QProcess>

#include "core/history/calendar.h"
#include "gui/archive/date_selection_screen.h"
#include "gui/record/ticket_check_screen.h"
#include "gui/shell/menus.h"
#include "screen_fixture.h"

namespace tarvex {
namespace {

class FiguresCopy : public ScreenTest {
protected:
    // What tarvex-cli prints for `arguments`, on the same record.
    static std::string Cli(const QStringList& arguments) {
        QProcess cli;
        cli.start(TARVEX_CLI, arguments);
        EXPECT_TRUE(cli.waitForFinished(20000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        return cli.readAllStandardOutput().toStdString();
    }
    static std::string Copied(AnalyzerScreen& screen) {
        QGuiApplication::clipboard()->clear();
        screen.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&screen));
        QTest::keyClick(&screen, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        Settle();
        return QGuiApplication::clipboard()->text().toStdString();
    }
};

TEST_F(FiguresCopy, CtrlShiftCCopiesTheRowsOfTheMatchingCommand) {
    Shared().testedCard = 30;
    const struct {
        const char* what;
        int button;
        int drawIndex;  // >= 0: the follow-on screen, on that draw
        int period;     // set with a period button where > 0
        QStringList cli;
    } cases[] = {
        {"frequency", cmOpenFrequencyAnalyzer, -1, 3, {"frequency", "--period", "3"}},
        {"conjunction",
         cmOpenConjunctionAnalyzer,
         -1,
         2,
         {"conjunction", "--card", "30", "--period", "2"}},
        {"overdue", cmOpenOverdueChart, -1, 0, {"overdue"}},
        {"regression", cmOpenRegressionAnalyzer, -1, 0, {"regression", "--card", "30"}},
        {"skipping", cmOpenSkippingTable, -1, 0, {"skipping", "--card", "30", "--period", "1"}},
        {"frequency chart", cmOpenFrequencyChartSelect, 250, 0, {"chart", "--upto", "250"}},
        {"trend graph", cmOpenTrendGraphSelect, 120, 0, {"trend", "--card", "30", "--from", "120"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnalyzerScreen* screen =
            c.drawIndex >= 0 ? OpenFollowOn(c.button, c.drawIndex) : Open(c.button);
        ASSERT_NE(screen, nullptr);
        if (c.period > 0) Click(*screen, cmPeriodButton208 + c.period - 1);
        const std::string copied = Copied(*screen);
        EXPECT_FALSE(copied.empty());
        EXPECT_EQ(copied, Cli(c.cli));
        screen->close();
        Settle();
        if (Front()) {
            Front()->close();
            Settle();
        }
    }
}

TEST_F(FiguresCopy, CtrlGGoesToTheDrawOfADateOrANumber) {
    auto* select = dynamic_cast<DateSelectionScreen*>(Open(cmOpenFrequencyChartSelect));
    ASSERT_NE(select, nullptr);
    select->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(select));
    QTest::keyClick(select, Qt::Key_G, Qt::ControlModifier);
    Settle();
    auto* ask = select->findChild<QInputDialog*>("goToDraw");
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(ask->isVisible());
    ask->setTextValue("100");
    ask->accept();
    Settle();
    EXPECT_EQ(select->Picked().calendarCursor, 100);

    const CalendarDate d = DrawDate(200);
    const QString iso = QString("%1-%2-%3").arg(d.year).arg(d.month).arg(d.day);
    const struct {
        QString text;
        bool goes;
        int index;
    } cases[] = {
        {iso, true, 200},
        {QString::fromStdString(DrawDateText(300)), true, 300},
        {"  5 ", true, 5},
        {QString::number(Shared().TotalDraws()), false, 5},  // one past the newest draw
        {"2001-01-01", false, 5},                            // no draw of the record
        {"soon", false, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(select->GoTo(c.text), c.goes) << c.text.toStdString();
        EXPECT_EQ(select->Picked().calendarCursor, c.index) << c.text.toStdString();
    }
    EXPECT_TRUE(select->Status().startsWith("No draw to go to")) << select->Status().toStdString();
}

// The ticket check copies its summary, as tarvex-cli check --summary prints it; nothing while the
// ticket lacks a card.
TEST_F(FiguresCopy, CtrlShiftCOnTheTicketCheckCopiesTheSummaryOfCheck) {
    FindMenuCommand(m_main->Menu(), cmOpenTicketCheck)->trigger();
    Settle();
    auto* ticket = dynamic_cast<TicketCheckScreen*>(Front());
    ASSERT_NE(ticket, nullptr);
    ticket->CanvasWidget().setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(&ticket->CanvasWidget(), Qt::Key_Space);
        QTest::keyClick(&ticket->CanvasWidget(), Qt::Key_Right);
    }
    Settle();
    ASSERT_EQ(ticket->Slots(), (EntrySlots{0, 1, 8, 15, 22}));
    EXPECT_EQ(Copied(*ticket), "");
    QTest::keyClick(&ticket->CanvasWidget(), Qt::Key_Space);
    Settle();
    ASSERT_EQ(ticket->Ticket(), (Draw{1, 8, 15, 22, 29}));
    for (int period : {2, 6}) {
        Click(*ticket, period == 6 ? cmPeriodButtonAll : cmPeriodButton208 + period - 1);
        const std::string copied = Copied(*ticket);
        EXPECT_EQ(copied,
                  Cli({"check", "1,8,15,22,29", "--period", QString::number(period), "--summary"}))
            << "period " << period;
        EXPECT_NE(copied.find("matches,draws,expected"), std::string::npos);
    }
}

}  // namespace
}  // namespace tarvex
