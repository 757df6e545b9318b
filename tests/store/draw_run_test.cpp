// Reading a run of the draws: the bounds of a run, the run as a reading of every draw gives it,
// what is wrong named as a reading of every draw names it, and the figure commands of tarvex-cli
// that read only the draws they need giving the figures of the whole record.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "core/analyses/chance.h"
#include "core/analyses/conjunction.h"
#include "core/analyses/frequency.h"
#include "core/archive/trend_graph.h"
#include "core/history/draw_history.h"
#include "core/store/record_store.h"
#include "core/store/sqlite.h"
#include "core/store/store_paths.h"
#include "store_calls.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

// Checks that reading part of the stored draws gives the same figures and the same error texts as
// reading the whole table. The fixture writes 1000 random draws to a store in a temporary
// directory and points XDG_DATA_HOME at it, so direct store calls and commands run through RunCli
// meet the same file. Expected values come from the draws kept in memory, or from a whole reading
// where a test has damaged the file. SetUp and TearDown must alternate, since one saves the
// environment value that the other puts back.
constexpr int kLongRecord = 1000;

TEST(DrawRunBounds, CountBackFromTheNewestAndStopAtIt) {
    const struct {
        DrawRun run;
        int total;
        // A half-open range: first is included, end is not. Newest(208) of 1000 starts at 1000 -
        // 208 = 792, while From(700, 600) would end at 1300 and is cut to 1000. A start past the
        // total, as in From(5000, 600), gives an empty range at 1000 and not a start outside the
        // record.
        int first, end;
    } cases[] = {
        {DrawRun::All(), 1000, 0, 1000},
        {DrawRun::Newest(208), 1000, 792, 1000},
        {DrawRun::Newest(208), 100, 0, 100},
        {DrawRun::From(0, 600), 1000, 0, 600},
        {DrawRun::From(700, 600), 1000, 700, 1000},
        {DrawRun::From(999, 600), 1000, 999, 1000},
        {DrawRun::From(1000, 600), 1000, 1000, 1000},
        {DrawRun::From(5000, 600), 1000, 1000, 1000},
        {DrawRun::From(0, 0), 1000, 0, 0},
        {DrawRun::From(32766, 32767), 32767, 32766, 32767},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.run.first) + " " + std::to_string(c.run.count) + " of " +
                     std::to_string(c.total));
        const auto [first, end] = c.run.Bounds(c.total);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(end, c.end);
    }
}

std::vector<Draw> RandomDraws(int count) {
    // The fixed seed gives the same draws on each call in one build, so a store set up again for
    // the next damaged case holds what the one before held.
    std::mt19937 generator(4711);
    std::uniform_int_distribution<int> card(1, kDeckSize);
    std::vector<Draw> draws(static_cast<std::size_t>(count));
    for (Draw& draw : draws) {
        for (std::size_t i = 0; i < draw.size(); ++i) {
            int code = 0;
            // Picks again while the card is already in this draw, because a repeated card counts
            // as damage. After 7 and 12, another 7 is thrown away.
            do {
                code = card(generator);
            } while (DrawHas(draw, code));
            draw[i] = static_cast<CardCode>(code);
        }
    }
    return draws;
}

// A store of kLongRecord random draws in a data directory of its own, named to tarvex-cli through
// XDG_DATA_HOME.
class DrawRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tarvex-run-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        const char* saved = std::getenv("XDG_DATA_HOME");
        // Copies the value, since the setenv below may invalidate the pointer getenv returned. An
        // unset variable is kept as nullopt, apart from one set to an empty text.
        m_saved = saved ? std::optional<std::string>(saved) : std::nullopt;
        setenv("XDG_DATA_HOME", m_root.c_str(), 1);
        m_paths = StorePathsIn(m_root / kStoreFolder);
        m_draws = RandomDraws(kLongRecord);
        // The lock and the store are locals: on return the store closes first and the lock goes
        // after it, so the tests can open the file themselves.
        WriterLock lock = WriterLock::Take(m_paths.lock);
        ASSERT_TRUE(lock.Held()) << lock.Error();
        RecordOpening opening = RecordStore::OpenForWriting(m_paths.file, lock);
        ASSERT_TRUE(opening.store) << opening.error;
        const ImportReport report = ImportText(*opening.store, TransferCsv(m_draws));
        ASSERT_TRUE(report.Ok()) << report.error;
    }
    void TearDown() override {
        if (m_saved) {
            setenv("XDG_DATA_HOME", m_saved->c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    void Change(const char* sql) {
        // Edits the table past RecordStore and its checks, to get rows the store would refuse. The
        // connection closes on return, before the file is read again.
        SqliteDb db(m_paths.file.string(), SqliteDb::Mode::kReadWrite);
        db.Execute(sql);
    }

    fs::path m_root;
    std::optional<std::string> m_saved;
    StorePaths m_paths;
    std::vector<Draw> m_draws;
};

TEST_F(DrawRunTest, ARunIsTheSliceOfEveryDraw) {
    const RecordOpening whole = RecordStore::OpenForReading(m_paths.file);
    ASSERT_TRUE(whole.store) << whole.error;
    ASSERT_EQ(whole.store->Draws(), m_draws);
    for (const DrawRun run :
         {DrawRun::All(), DrawRun::Newest(208), DrawRun::Newest(5000), DrawRun::From(0, 600),
          DrawRun::From(700, 600), DrawRun::From(999, 600), DrawRun::From(1000, 600),
          DrawRun::From(123, 1)}) {
        SCOPED_TRACE(std::to_string(run.first) + " " + std::to_string(run.count));
        const DrawRunReading reading = ReadStoredDrawRun(m_paths.file, run);
        ASSERT_EQ(reading.outcome, RecordOutcome::kOpen) << reading.error;
        ASSERT_EQ(reading.error, "");
        const auto [first, end] = run.Bounds(kLongRecord);
        EXPECT_EQ(reading.firstIndex, first);
        EXPECT_EQ(reading.totalDraws, kLongRecord);
        // For From(700, 600) this compares 300 draws from index 700 on. For From(1000, 600) both
        // iterators are the end, and the reading has to succeed with no draws.
        EXPECT_EQ(reading.draws, std::vector<Draw>(m_draws.begin() + first, m_draws.begin() + end));
    }
    const DrawRunReading none = ReadStoredDrawRun(m_root / "elsewhere.sqlite", DrawRun::All());
    EXPECT_EQ(none.outcome, RecordOutcome::kNoFile);
}

// A broken rule or a missing draw in the run read, and ends of the table that no record has, are
// named word for word as a reading of every draw names them.
TEST_F(DrawRunTest, WhatIsWrongIsNamedAsAWholeReadingNamesIt) {
    const struct {
        const char* name;
        const char* sql;
        const char* reason;
    } cases[] = {
        {"a repeated card among the newest",
         "UPDATE draws SET card4 = card2 WHERE draw_index = 990", "draw index 990 holds card"},
        {"a card out of range among the newest",
         "PRAGMA ignore_check_constraints = 1; UPDATE draws SET card3 = 53 WHERE draw_index = 999",
         "draw index 999 card 3 is 53"},
        {"a draw missing in the run", "DELETE FROM draws WHERE draw_index = 995",
         "draw index 995 is missing"},
        {"the first draw missing", "DELETE FROM draws WHERE draw_index = 0",
         "draw index 0 is missing"},
        {"the newest draws gone below the built-in count",
         "DELETE FROM draws WHERE draw_index >= 300", "holds only 300 draws"},
        {"a draw past a gap", "UPDATE draws SET draw_index = 1200 WHERE draw_index = 999",
         "draw index 999 is missing"},
        {"another program's database", "PRAGMA application_id = 0", "not a Tarvex record"},
    };
    const std::vector<Draw> good = m_draws;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an undamaged store. TearDown has to come first, to put
        // XDG_DATA_HOME back before SetUp saves it again; otherwise the saved value would be the
        // temporary directory.
        TearDown();
        SetUp();
        Change(c.sql);
        const RecordOpening whole = RecordStore::OpenForReading(m_paths.file);
        ASSERT_FALSE(whole.store);
        EXPECT_EQ(whole.outcome, RecordOutcome::kDamaged);
        EXPECT_NE(whole.error.find(c.reason), std::string::npos) << whole.error;
        // Of 1000 draws these runs cover 792 to 999 and 980 to 999, so damage at 990, 995 and 999
        // lies inside both. A missing draw 0 lies outside both and still has to be named.
        for (const DrawRun run : {DrawRun::Newest(208), DrawRun::From(980, 600)}) {
            const DrawRunReading reading = ReadStoredDrawRun(m_paths.file, run);
            EXPECT_EQ(reading.outcome, RecordOutcome::kDamaged);
            EXPECT_EQ(reading.error, whole.error);
            EXPECT_TRUE(reading.draws.empty());
        }
    }
}

struct Output {
    int status = 0;
    std::vector<std::vector<std::string>> rows;  // without the header
};

// Runs the command in this process and cuts its CSV output at each comma, with no regard for
// quoting. Text on err is dropped, so a failure shows only in status.
Output RunCommand(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Output o;
    o.status = RunCli(args, out, err);
    std::istringstream in(out.str());
    std::string line;
    for (bool header = true; std::getline(in, line); header = false) {
        if (line.ends_with('\r')) line.pop_back();
        if (header) continue;
        std::vector<std::string> fields;
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
        o.rows.push_back(fields);
    }
    return o;
}

// The commands that read only the newest draws, or the draws the graph shows, give the figures of
// the whole record: the window's rows, the draws' own indexes and the graph's line.
TEST_F(DrawRunTest, FiguresFromARunAreTheWholeRecordsFigures) {
    // Built from the draws in memory and not from the file, so the expected figures do not pass
    // through the partial reading under test.
    const DrawRecord record(HistoryFromArchive(m_draws));
    for (int p = 1; p <= kPeriods; ++p) {
        SCOPED_TRACE("period " + std::to_string(p));
        const Output frequency = RunCommand({"frequency", "--period", std::to_string(p)});
        ASSERT_EQ(frequency.status, 0);
        const FrequencyFigures f = Frequencies(record.Window(), p);
        ASSERT_EQ(frequency.rows.size(), static_cast<std::size_t>(kDeckSize));
        for (int c = 1; c <= kDeckSize; ++c) {
            EXPECT_EQ(frequency.rows[c - 1].back(), std::to_string(f.counts[c])) << c;
        }
        for (int tested : {1, 40}) {
            const Output conjunction = RunCommand(
                {"conjunction", "--card", std::to_string(tested), "--period", std::to_string(p)});
            ASSERT_EQ(conjunction.status, 0);
            const ConjunctionFigures j = Conjunction(record.Window(), tested, p);
            for (int c = 1; c <= kDeckSize; ++c) {
                // The tested card's own row carries the number of its draws, j.drawn, and not an
                // entry of counts.
                const int expected = c == tested ? j.drawn : j.counts[c];
                EXPECT_EQ(conjunction.rows[c - 1].back(), std::to_string(expected)) << c;
            }
        }
        const Draw ticket = {3, 14, 27, 40, 52};
        const Output check = RunCommand({"check", "3,14,27,40,52", "--period", std::to_string(p)});
        ASSERT_EQ(check.status, 0);
        const std::vector<int> matches = TicketMatches(PeriodDraws(m_draws, p), ticket);
        ASSERT_EQ(check.rows.size(), matches.size());
        for (std::size_t i = 0; i < matches.size(); ++i) {
            // The index counts in the whole record, not in the run: with 208 matches the first row
            // is 1000 - 208 + 0 = 792 and the last is 999.
            EXPECT_EQ(check.rows[i].front(),
                      std::to_string(kLongRecord - static_cast<int>(matches.size()) +
                                     static_cast<int>(i)));
            EXPECT_EQ(check.rows[i].back(), std::to_string(matches[i]));
        }
    }
    for (int from : {0, 399, 400, 401, 700, 999}) {
        SCOPED_TRACE("from " + std::to_string(from));
        const Output trend = RunCommand({"trend", "--card", "7", "--from", std::to_string(from)});
        ASSERT_EQ(trend.status, 0);
        const TrendGraphFigures g = TrendGraph(record, from, 7);
        ASSERT_EQ(trend.rows.size(), g.points.size());
        for (std::size_t i = 0; i < g.points.size(); ++i) {
            EXPECT_EQ(trend.rows[i],
                      (std::vector<std::string>{std::to_string(g.points[i].drawIndex),
                                                g.points[i].drawn ? "1" : "0",
                                                std::to_string(g.points[i].y)}));
        }
    }
    // Index 1000 is one past the newest draw, 999, and the command refuses it with status 2.
    EXPECT_EQ(RunCommand({"trend", "--card", "7", "--from", std::to_string(kLongRecord)}).status,
              2);
}

}  // namespace
}  // namespace tarvex
