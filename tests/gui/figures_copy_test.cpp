// Ctrl+Shift+C copies a screen's figures as the rows of the matching tarvex-cli command, and
// Ctrl+G on a date selection goes to the draw of a date or a draw number.
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QProcess>
#include <algorithm>
#include <map>

#include "core/history/calendar.h"
#include "gui/archive/date_selection_screen.h"
#include "gui/random/random_screen.h"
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

// The lines of CSV text, each with its CRLF.
std::vector<std::string> LinesOf(const std::string& csv) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < csv.size();) {
        const std::size_t end = csv.find("\r\n", at);
        const std::size_t next = end == std::string::npos ? csv.size() : end + 2;
        lines.push_back(csv.substr(at, next - at));
        at = next;
    }
    return lines;
}

// Patterns copies the draws of its grid and a date selection the draw it picks, each as the rows
// tarvex-cli record prints for them; the next draw, not in the record, has its index and date and
// no cards.
TEST_F(FiguresCopy, CtrlShiftCCopiesTheDrawsShownAsTheRowsOfRecord) {
    const std::vector<std::string> record = LinesOf(Cli({"record"}));
    const int total = Shared().TotalDraws();
    ASSERT_EQ(static_cast<int>(record.size()), total + 1);
    const auto rowsOf = [&](int first, int last) {
        std::string rows = record[0];
        for (int i = first; i <= last; ++i) rows += record[static_cast<std::size_t>(i + 1)];
        return rows;
    };

    AnalyzerScreen* patterns = Open(cmOpenPatterns);
    ASSERT_NE(patterns, nullptr);
    EXPECT_EQ(Copied(*patterns), rowsOf(total - kWindowRows, total - 1));
    patterns->close();
    Settle();

    std::string next = LinesOf(Cli({"dates", QString::number(total), QString::number(total)}))[1];
    next = next.substr(0, next.size() - 2) + ",,,,,\r\n";
    const struct {
        const char* what;
        int button;
        int step;  // a button pressed first, 0 for none
        std::string copied;
    } cases[] = {
        {"frequency chart date", cmOpenFrequencyChartSelect, cmOneDrawBack,
         rowsOf(total - 2, total - 2)},
        {"trend graph date", cmOpenTrendGraphSelect, cmEightDrawsAhead, rowsOf(8, 8)},
        {"entry date", cmOpenEntrySelect, 0, rowsOf(total - 1, total - 1)},
        {"entry date, the next draw", cmOpenEntrySelect, cmOneDrawAhead, record[0] + next},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AnalyzerScreen* select = Open(c.button);
        ASSERT_NE(select, nullptr);
        if (c.step != 0) Click(*select, c.step);
        EXPECT_EQ(Copied(*select), c.copied);
        select->close();
        Settle();
    }
}

// The entry screen copies the draw being entered as its row of record, an emptied slot an empty
// field.
TEST_F(FiguresCopy, CtrlShiftCOnTheEntryScreenCopiesTheDrawBeingEntered) {
    const std::vector<std::string> record = LinesOf(Cli({"record"}));
    const int total = Shared().TotalDraws();
    AnalyzerScreen* entry = OpenFollowOn(cmOpenEntrySelect, total - 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Copied(*entry), record[0] + record[static_cast<std::size_t>(total)]);

    // The newest draw's first card taken out of its slot, as a click on it does.
    const std::vector<ScreenElement> grid = entry->Elements();
    int first = -1;
    for (std::size_t i = 0; i < grid.size() && first < 0; ++i) {
        if (grid[i].checked) first = static_cast<int>(i);
    }
    ASSERT_GE(first, 0);
    entry->CanvasWidget().PressElement(first);
    Settle();
    const std::string copied = Copied(*entry);
    const std::vector<std::string> lines = LinesOf(copied);
    ASSERT_EQ(lines.size(), 2u) << copied;
    EXPECT_EQ(lines[0], record[0]);
    // The same index and date, one field fewer filled.
    const std::string& newest = record[static_cast<std::size_t>(total)];
    const std::string prefix = newest.substr(0, newest.find('"', newest.find('"') + 1) + 1);
    EXPECT_EQ(lines[1].rfind(prefix, 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find(",,"), std::string::npos) << lines[1];
    EXPECT_EQ(std::count(lines[1].begin(), lines[1].end(), ','),
              std::count(newest.begin(), newest.end(), ','));
}

// The random cards are copied as card,name, named as tarvex-cli names them.
TEST_F(FiguresCopy, CtrlShiftCOnTheRandomCardsCopiesTheirNumbersAndNames) {
    std::map<int, std::string> names;  // card -> "card,name" as frequency writes it
    for (const std::string& line : LinesOf(Cli({"frequency", "--period", "1"}))) {
        const std::size_t comma = line.find(',');
        const std::size_t second = line.find(',', comma + 1);
        const std::string card = line.substr(0, comma);
        if (card == "card") continue;
        names[std::stoi(card)] = line.substr(0, second) + "\r\n";
    }
    ASSERT_EQ(names.size(), 52u);
    auto* random = dynamic_cast<RandomGeneratorScreen*>(Open(cmOpenRandomGenerator));
    ASSERT_NE(random, nullptr);
    for (int set = 0; set < 2; ++set) {
        std::string expected = "card,name\r\n";
        for (CardCode c : random->Cards()) expected += names[c];
        EXPECT_EQ(Copied(*random), expected);
        Click(*random, cmNewRandomCards);
    }
}

}  // namespace
}  // namespace tarvex
