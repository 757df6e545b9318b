// The one rule by which the program and tarvex-cli open the user's record, and the record a run
// of the program keeps in memory: every outcome a file can give, and a save that tells whoever
// listens only once it is made.
#include "core/store/record_opening.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/history/record_csv.h"
#include "core/store/live_record.h"
#include "record_files.h"
#include "store_calls.h"
#include "temporary_data_home.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;

// Tries OpenUserRecord on real files in a temporary data directory, then the LiveRecord that saves
// through such a store. The tests meet a missing file, a whole store, a locked one and damaged
// ones, and check the outcome, whether a store comes with it and may be written, and who holds the
// lock. The lock goes with the object that holds it, so one opening for changes has to end before
// the next can succeed.
constexpr int kBuiltinDraws = 387;
// No waiting for the lock: the first opening holds it until its test ends, so a wait would pass in
// vain.
constexpr std::chrono::milliseconds kNoPatience{0};

class RecordOpeningTest : public testing::Test {
protected:
    void SetUp() override {
        m_home = std::make_unique<TemporaryDataHome>();
        // These are only names so far; the store folder is not created here, which the test of a
        // missing file relies on.
        m_paths = StorePathsIn(m_home->Directory() / kStoreFolder);
    }

    // A store holding the built-in record and one draw after it, closed again.
    void MakeStoreWithOneMore() {
        // A local, so the store closes and the lock is free again on return, and the caller can
        // open the file for changes.
        RecordOpening opening = OpenUserRecord(m_paths, RecordUse::kChanging);
        ASSERT_EQ(opening.outcome, RecordOutcome::kOpen) << opening.error;
        ASSERT_EQ(opening.store->SaveDrawAt(kBuiltinDraws, {3, 14, 27, 40, 52}), "");
    }

    std::unique_ptr<TemporaryDataHome> m_home;
    StorePaths m_paths;
};

TEST_F(RecordOpeningTest, ReadingFindsNoFileAStoreOrADamagedOne) {
    RecordOpening none = OpenUserRecord(m_paths, RecordUse::kReading);
    EXPECT_EQ(none.outcome, RecordOutcome::kNoFile);
    EXPECT_FALSE(none.store);
    EXPECT_EQ(none.error, "");
    EXPECT_FALSE(fs::exists(m_paths.directory)) << "reading made the folder";

    MakeStoreWithOneMore();
    RecordOpening stored = OpenUserRecord(m_paths, RecordUse::kReading);
    ASSERT_EQ(stored.outcome, RecordOutcome::kOpen) << stored.error;
    ASSERT_TRUE(stored.store);
    EXPECT_FALSE(stored.store->Writable());
    // Reading takes no lock, so it can go on beside a program that holds it.
    EXPECT_FALSE(stored.lock.Held());
    EXPECT_EQ(stored.store->Draws().size(), static_cast<std::size_t>(kBuiltinDraws + 1));

    WriteBytes(m_paths.file, "index,date\n");
    RecordOpening damaged = OpenUserRecord(m_paths, RecordUse::kReading);
    EXPECT_EQ(damaged.outcome, RecordOutcome::kDamaged);
    EXPECT_FALSE(damaged.store);
    EXPECT_EQ(damaged.error.rfind(m_paths.file.string() + ": ", 0), 0u) << damaged.error;
    EXPECT_EQ(ReadBytes(m_paths.file), "index,date\n");
}

TEST_F(RecordOpeningTest, ChangingMakesTheStoreAndHoldsTheLock) {
    RecordOpening opening = OpenUserRecord(m_paths, RecordUse::kChanging);
    ASSERT_EQ(opening.outcome, RecordOutcome::kOpen) << opening.error;
    EXPECT_TRUE(opening.created);
    EXPECT_TRUE(opening.lock.Held());
    ASSERT_TRUE(opening.store);
    EXPECT_TRUE(opening.store->Writable());
    EXPECT_EQ(opening.store->Draws(), BuiltinHistory().archive);
    // Held: a second opening for changes is refused, and still shows the stored record.
    RecordOpening second = OpenUserRecord(m_paths, RecordUse::kChanging, kNoPatience);
    // Both openings are in this one process, so the lock has to conflict between two holders here
    // and not just between processes.
    EXPECT_EQ(second.outcome, RecordOutcome::kNoLock);
    EXPECT_TRUE(second.lock.Busy());
    EXPECT_EQ(second.error, second.lock.Error());
    EXPECT_NE(second.error.find("in use"), std::string::npos) << second.error;
    ASSERT_TRUE(second.store);
    EXPECT_FALSE(second.store->Writable());
}

TEST_F(RecordOpeningTest, ChangingTellsAWholeFileThatCannotTakeChangesFromADamagedOne) {
    MakeStoreWithOneMore();
    // A shared-memory file nobody can make: the file is whole but cannot be opened for changes.
    fs::create_symlink(m_paths.directory / "no-such-folder" / "shm",
                       m_paths.file.string() + "-shm");
    RecordOpening whole = OpenUserRecord(m_paths, RecordUse::kChanging);
    EXPECT_EQ(whole.outcome, RecordOutcome::kCannotChange);
    EXPECT_FALSE(whole.lock.Held()) << "the lock is kept without a store to change";
    ASSERT_TRUE(whole.store);
    EXPECT_FALSE(whole.store->Writable());
    // 388 draws show that this is the record from the file and not the built-in one, which has
    // 387.
    EXPECT_EQ(whole.store->Draws().size(), static_cast<std::size_t>(kBuiltinDraws + 1));
    EXPECT_EQ(whole.error.rfind(m_paths.file.string() + ": cannot be opened for changes", 0), 0u)
        << whole.error;

    // The link has to go first, or the next opening would still meet the obstacle of the case
    // before.
    fs::remove(m_paths.file.string() + "-shm");
    // SQLite takes a file of no bytes for a new, empty database, so without a check of its own the
    // opening could make a fresh record where the user's had been.
    WriteBytes(m_paths.file, "");
    // Taken after the file was emptied, so the comparison at the end shows any file the refused
    // opening adds or removes.
    const std::set<std::string> listing = Listing(m_paths.directory);
    RecordOpening damaged = OpenUserRecord(m_paths, RecordUse::kChanging);
    EXPECT_EQ(damaged.outcome, RecordOutcome::kDamaged);
    EXPECT_FALSE(damaged.store);
    EXPECT_NE(damaged.error.find("the file is empty"), std::string::npos) << damaged.error;
    EXPECT_EQ(ReadBytes(m_paths.file), "");
    EXPECT_EQ(Listing(m_paths.directory), listing);
}

TEST_F(RecordOpeningTest, ALiveRecordSavesOnceThroughTheStoreAndThenTellsItsListeners) {
    LiveRecord live = LiveRecord::Open(RecordAccess::kSaving, m_paths);
    ASSERT_TRUE(live.SavingOn()) << live.Problem();
    int told = 0;
    int totalWhenTold = 0;
    // The listener reads the total itself, so totalWhenTold is 388 only if the record in memory
    // was updated before the call; told too early, it would be 387.
    live.OnChange([&] {
        ++told;
        totalWhenTold = live.TotalDraws();
    });
    const Draw added = {3, 14, 27, 40, 52};
    ASSERT_EQ(live.SaveDrawAt(kBuiltinDraws, added), "");
    EXPECT_EQ(told, 1);
    EXPECT_EQ(totalWhenTold, kBuiltinDraws + 1) << "told before the record showed the draw";
    EXPECT_EQ(live.Record().ArchiveDraw(kBuiltinDraws), added);
    // A refused save changes nothing and tells nobody.
    EXPECT_NE(live.SaveDrawAt(kBuiltinDraws + 5, added), "");
    // The refused index was 387 + 5 = 392, while the next free one is 388: a save may replace a
    // draw or add the next, but not leave a gap.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(live.TotalDraws(), kBuiltinDraws + 1);

    // On disk, for the next run.
    live = RecordInMemory::Of(BuiltinHistory());  // the lock let go
    RecordOpening reading = OpenUserRecord(m_paths, RecordUse::kReading);
    ASSERT_TRUE(reading.store) << reading.error;
    EXPECT_EQ(reading.store->Draws().back(), added);
}

TEST_F(RecordOpeningTest, ALiveRecordWithSavingOffRefusesWithTheReasonAndTellsNobody) {
    MakeStoreWithOneMore();
    WriteBytes(m_paths.file, "not a database at all, longer than a header would be");
    struct Case {
        const char* name;
        RecordAccess access;
        const char* reason;  // in the refusal
    };
    const Case cases[] = {
        {"a damaged store", RecordAccess::kSaving, "running on the built-in record, saving is off"},
        {"a picture", RecordAccess::kReadOnly, "the record is open for reading only"},
    };
    // The file is damaged in both cases, yet the refusals differ: with kReadOnly the reason is the
    // way the record was opened, not the damage.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LiveRecord live = LiveRecord::Open(c.access, m_paths);
        EXPECT_FALSE(live.SavingOn());
        EXPECT_EQ(live.Record().History().archive, BuiltinHistory().archive);
        int told = 0;
        live.OnChange([&] { ++told; });
        // Five different cards at the next free index would be a valid save, so the refusal comes
        // from saving being off alone.
        const std::string refused = live.SaveDrawAt(kBuiltinDraws, {1, 2, 3, 4, 5});
        EXPECT_EQ(refused.rfind("The draw was not stored, nothing is saved: ", 0), 0u) << refused;
        EXPECT_NE(refused.find(c.reason), std::string::npos) << refused;
        EXPECT_EQ(told, 0);
        EXPECT_EQ(live.TotalDraws(), kBuiltinDraws);
    }
}

}  // namespace
}  // namespace tarvex
