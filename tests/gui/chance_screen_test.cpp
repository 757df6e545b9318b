// The "How Much Is Chance" window: the randomness tests and the backtest of the chosen period in
// its table, cell for cell what tarvex-cli prints, worked out off the window's thread with only
// the newest period ever shown, a window closed before its figures come, and its rendering.
#include "gui/record/chance_screen.h"

#include <QHeaderView>
#include <QProcess>
#include <QTableWidget>
#include <QThreadPool>
#include <random>
#include <sstream>
#include <vector>

#include "core/history/draw_history.h"
#include "core/record/chance_figures.h"
#include "gui/shell/menus.h"
#include "gui/shell/render.h"
#include "screen_fixture.h"

namespace tarvex {
namespace {

using CsvRows = std::vector<std::vector<std::string>>;

// What tarvex-cli prints for `arguments`, split into rows and fields (no field holds a comma).
CsvRows CommandLineRows(const QStringList& arguments) {
    QProcess cli;
    cli.start(TARVEX_CLI, arguments);
    EXPECT_TRUE(cli.waitForFinished(120000)) << arguments.join(' ').toStdString();
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    CsvRows rows;
    std::istringstream lines(cli.readAllStandardOutput().toStdString());
    for (std::string line; std::getline(lines, line);) {
        if (line.ends_with('\r')) line.pop_back();  // CSV lines end in CR LF
        std::vector<std::string> fields;
        std::istringstream parts(line);
        for (std::string field; std::getline(parts, field, ',');) fields.push_back(field);
        if (line.ends_with(',')) fields.emplace_back();
        rows.push_back(fields);
    }
    return rows;
}

// `draws` random draws of five different cards, from a fixed seed.
std::vector<Draw> RandomArchive(int draws) {
    std::mt19937 random(1993);
    std::vector<Draw> archive;
    std::vector<CardCode> deck(kDeckSize);
    for (int c = 0; c < kDeckSize; ++c) deck[static_cast<std::size_t>(c)] = CardCode(c + 1);
    for (int i = 0; i < draws; ++i) {
        std::shuffle(deck.begin(), deck.end(), random);
        archive.push_back({deck[0], deck[1], deck[2], deck[3], deck[4]});
    }
    return archive;
}

class ChanceScreenTest : public ScreenTest {
protected:
    ChanceScreen* OpenChance() { return OpenFromMenu<ChanceScreen>(cmOpenHowMuchIsChance); }

    static void Finish(ChanceScreen& screen) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.Working(); }, 120000));
        Settle();
    }

    // Every computation started so far is done, and whatever it sent back has arrived.
    static void AllDone() {
        QThreadPool::globalInstance()->waitForDone();
        Settle();
    }

    static int ColumnNamed(const QTableWidget& table, const char* name) {
        for (int c = 0; c < table.columnCount(); ++c) {
            if (table.horizontalHeaderItem(c)->text() == name) return c;
        }
        ADD_FAILURE() << "no column " << name;
        return 0;
    }

    static std::string CellText(const QTableWidget& table, int row, const char* column) {
        const QTableWidgetItem* item = table.item(row, ColumnNamed(table, column));
        return item ? item->text().toStdString() : "";
    }

    static std::string RowName(const QTableWidget& table, int row) {
        const QTableWidgetItem* item = table.verticalHeaderItem(row);
        return item ? item->text().toStdString() : "";
    }

    // The table holds `figures`' rows, the tests first, then the rules.
    static void ExpectTableHolds(const QTableWidget& table, const ChanceFigures& figures) {
        ASSERT_EQ(table.rowCount(), static_cast<int>(figures.tests.size() + figures.rules.size()));
        int row = 0;
        for (const TestLine& t : figures.tests) {
            EXPECT_EQ(RowName(table, row), t.test);
            EXPECT_EQ(CellText(table, row, "Statistic"), t.statistic) << t.test;
            EXPECT_EQ(CellText(table, row, "p"), t.p) << t.test;
            ++row;
        }
        for (const RuleLine& r : figures.rules) {
            EXPECT_EQ(RowName(table, row), r.rule + " rule");
            EXPECT_EQ(CellText(table, row, "Hits"), std::to_string(r.hits)) << r.rule;
            EXPECT_EQ(CellText(table, row, "p"), r.p) << r.rule;
            ++row;
        }
    }
};

TEST_F(ChanceScreenTest, TheTableHoldsWhatTheCommandLinePrintsForThePeriod) {
    ChanceScreen* screen = OpenChance();
    ASSERT_NE(screen, nullptr);
    const struct {
        int button;
        int period;
        int window;
    } periods[] = {{cmPeriodButton52, 3, 52}, {cmPeriodButtonAll, 6, 208}};
    for (const auto& p : periods) {
        Click(*screen, p.button);
        Finish(*screen);
        const QTableWidget& table = *screen->Table();
        EXPECT_EQ(screen->Shown().period, p.period);
        EXPECT_EQ(screen->Shown().window, p.window);

        const CsvRows tests =
            CommandLineRows({"randomness", "--period", QString::number(p.period)});
        ASSERT_GE(tests.size(), 2u);
        EXPECT_EQ(tests[0], (std::vector<std::string>{"test", "statistic", "df", "p"}));
        const CsvRows rules = CommandLineRows({"backtest", "--window", QString::number(p.window)});
        ASSERT_GE(rules.size(), 2u);
        EXPECT_EQ(rules[0], (std::vector<std::string>{"rule", "draws", "hits", "expected", "p"}));
        ASSERT_EQ(table.rowCount(), static_cast<int>(tests.size() + rules.size() - 2));
        int row = 0;
        for (std::size_t i = 1; i < tests.size(); ++i, ++row) {
            const auto& t = tests[i];
            ASSERT_EQ(t.size(), 4u);
            EXPECT_EQ(RowName(table, row), t[0]) << "period " << p.period;
            EXPECT_EQ(CellText(table, row, "Statistic"), t[1]) << t[0];
            EXPECT_EQ(CellText(table, row, "df"), t[2]) << t[0];
            EXPECT_EQ(CellText(table, row, "Draws"), "") << t[0];
            EXPECT_EQ(CellText(table, row, "p"), t[3]) << t[0];
        }
        for (std::size_t i = 1; i < rules.size(); ++i, ++row) {
            const auto& r = rules[i];
            ASSERT_EQ(r.size(), 5u);
            EXPECT_EQ(RowName(table, row), r[0] + " rule") << "period " << p.period;
            EXPECT_EQ(CellText(table, row, "Statistic"), "") << r[0];
            EXPECT_EQ(CellText(table, row, "Draws"), r[1]) << r[0];
            EXPECT_EQ(CellText(table, row, "Hits"), r[2]) << r[0];
            EXPECT_EQ(CellText(table, row, "Expected"), r[3]) << r[0];
            EXPECT_EQ(CellText(table, row, "p"), r[4]) << r[0];
        }
        // The canvas says what the backtest was taken over and how to read a p, to a screen
        // reader too.
        const std::string said = screen->CanvasWidget().accessibleDescription().toStdString();
        EXPECT_NE(said.find(BacktestWindowText(p.window)), std::string::npos) << said;
        EXPECT_NE(said.find("One low p"), std::string::npos) << said;
    }
}

// A record long enough that its figures take a while: the periods asked for one after the other
// while one is still being worked out leave the newest shown, however the answers come back.
TEST_F(ChanceScreenTest, SwitchingPeriodsWhileWorkingShowsTheNewestOnly) {
    const std::vector<Draw> archive = RandomArchive(6000);
    UseRecord(DrawRecord(HistoryFromArchive(archive)));
    ChanceScreen* screen = OpenChance();
    ASSERT_NE(screen, nullptr);
    for (int button : {cmPeriodButtonAll, cmPeriodButton104, cmPeriodButtonAll, cmPeriodButton12}) {
        Click(*screen, button);
        // Nothing of an earlier period stands in the table meanwhile.
        EXPECT_TRUE(screen->Working());
        EXPECT_EQ(screen->Table()->rowCount(), 0);
        EXPECT_EQ(screen->Shown().period, 0);
    }
    AllDone();
    EXPECT_FALSE(screen->Working());
    EXPECT_EQ(screen->Shown().period, 5);
    ExpectTableHolds(*screen->Table(), FiguresAgainstChance(archive, 5));

    // A draw saved while the figures are worked out: the answer for the record before it is
    // dropped, and the figures follow the record.
    Click(*screen, cmPeriodButtonAll);
    ASSERT_EQ(Shared().record->SaveDrawAt(static_cast<int>(archive.size()), {1, 2, 3, 4, 5}), "");
    Settle();
    AllDone();
    std::vector<Draw> longer = archive;
    longer.push_back({1, 2, 3, 4, 5});
    EXPECT_EQ(screen->Shown().period, 6);
    EXPECT_EQ(screen->Shown().draws, 6001);
    ExpectTableHolds(*screen->Table(), FiguresAgainstChance(longer, 6));
}

TEST_F(ChanceScreenTest, AWindowClosedBeforeItsFiguresComeLeavesQuietly) {
    UseRecord(DrawRecord(HistoryFromArchive(RandomArchive(6000))));
    for (int exit : {static_cast<int>(cmExit), 0}) {
        ChanceScreen* screen = OpenChance();
        ASSERT_NE(screen, nullptr);
        Click(*screen, cmPeriodButtonAll);
        ASSERT_TRUE(screen->Working());
        if (exit) {
            Click(*screen, exit);
        } else {
            screen->close();  // the caption's close
            Settle();
        }
        EXPECT_EQ(Shared().screenId, kMainScreen);
        AllDone();
        EXPECT_EQ(Front(), nullptr);
    }
}

// A rendering draws the finished figures of the asked period, as the window shows them.
TEST_F(ChanceScreenTest, ARenderingShowsTheFinishedFiguresOfItsPeriod) {
    for (int period : {2, 6}) {
        ChanceScreen* screen = OpenChance();
        ASSERT_NE(screen, nullptr);
        Click(*screen,
              period == kAllDrawsPeriod ? cmPeriodButtonAll : cmPeriodButton208 + period - 1);
        Finish(*screen);
        ASSERT_GT(screen->Table()->rowCount(), 0);
        screen->Table()->clearFocus();
        Settle();
        const QImage shown = screen->ClientImage();

        RenderRequest request;
        request.screen = kHowMuchIsChance;
        request.period = period;
        std::string error;
        const QImage rendered = RenderScreenImage(request, error);
        EXPECT_EQ(error, "");
        ASSERT_FALSE(rendered.isNull());
        EXPECT_EQ(rendered.convertToFormat(QImage::Format_RGB32),
                  shown.convertToFormat(QImage::Format_RGB32))
            << "period " << period;
        Click(*screen, cmExit);
        Shared().screenId = kMainScreen;
    }
}

}  // namespace
}  // namespace tarvex
