#include "core/store/live_record.h"

#include <utility>

#include "core/history/record_csv.h"

namespace tarvex {

namespace {

constexpr const char* kNotStored = "The draw was not stored, nothing is saved: ";

}  // namespace

LiveRecord::LiveRecord(DrawHistory history, Saves saves)
    : m_memory(DrawRecord(std::move(history))), m_saves(saves) {}

LiveRecord::LiveRecord(RecordOpening opening, Saves saves)
    : m_opening(std::move(opening)), m_saves(saves) {}

LiveRecord::LiveRecord(LiveRecord&&) noexcept = default;
LiveRecord& LiveRecord::operator=(LiveRecord&&) noexcept = default;
LiveRecord::~LiveRecord() = default;

LiveRecord LiveRecord::Open(RecordAccess access, const StorePaths& paths,
                            std::chrono::milliseconds patience) {
    if (access == RecordAccess::kReadOnly) {
        RecordOpening opening = OpenUserRecord(paths, RecordUse::kReading);
        // A missing store is no fault here: the built-in record is what the user has.
        std::string problem =
            opening.outcome == RecordOutcome::kDamaged ? opening.error : std::string();
        LiveRecord live = opening.store ? LiveRecord(std::move(opening), Saves::kRefused)
                                        : LiveRecord(BuiltinHistory(), Saves::kRefused);
        live.m_access = access;
        live.m_problem = std::move(problem);
        return live;
    }
    RecordOpening opening =
        OpenUserRecord(paths, RecordUse::kChanging, patience, WholeCheck::kBeforeFirstChange);
    const bool saving = opening.outcome == RecordOutcome::kOpen;
    std::string problem;
    if (!saving) {
        // The stored record stands in as long as the file is whole; a damaged one is not shown.
        problem = opening.error + (opening.outcome == RecordOutcome::kDamaged
                                       ? "; running on the built-in record, saving is off"
                                       : "; saving is off");
    }
    const Saves saves = saving ? Saves::kToStore : Saves::kRefused;
    LiveRecord live =
        opening.store ? LiveRecord(std::move(opening), saves) : LiveRecord(BuiltinHistory(), saves);
    live.m_access = access;
    live.m_problem = std::move(problem);
    return live;
}

std::future<LiveRecord> LiveRecord::OpenAside(RecordAccess access) {
    const FoundStorePaths found = DefaultStorePaths();
    if (!found.error.empty()) return {};
    return std::async(std::launch::async,
                      [access, paths = found.paths] { return Open(access, paths); });
}

LiveRecord LiveRecord::Open(RecordAccess access) {
    const FoundStorePaths found = DefaultStorePaths();
    if (found.error.empty()) return Open(access, found.paths);
    LiveRecord live(BuiltinHistory(), Saves::kRefused);
    live.m_access = access;
    if (access == RecordAccess::kSaving) {
        live.m_problem = found.error + "; running on the built-in record, saving is off";
    }
    return live;
}

const DrawRecord& LiveRecord::Record() const {
    return m_opening.store ? m_opening.store->Record() : *m_memory;
}

std::string LiveRecord::SaveDrawAt(int index, const Draw& draw) {
    SettleWholeCheck();
    std::string error;
    switch (m_saves) {
        case Saves::kToStore:
            error = m_opening.store->SaveDrawAt(index, draw);
            break;
        case Saves::kToMemory:
            error = m_memory->StoreDrawAt(index, draw);
            break;
        case Saves::kRefused:
            // The draw is refused rather than kept in memory: a draw that shows on every screen
            // and then vanishes at the end of the run is a loss the user would find only later.
            return kNotStored + (m_access == RecordAccess::kReadOnly
                                     ? std::string("the record is open for reading only")
                                     : m_problem);
    }
    if (!error.empty()) return error;
    for (const auto& listener : m_listeners) listener();
    return {};
}

void LiveRecord::OnChange(std::function<void()> listener) {
    m_listeners.push_back(std::move(listener));
}

void LiveRecord::StartWholeCheck(std::function<void()> answered) {
    if (m_saves == Saves::kToStore) m_opening.store->StartWholeCheck(std::move(answered));
}

void LiveRecord::SettleWholeCheck() {
    if (m_saves != Saves::kToStore) return;
    const std::string answer = m_opening.store->WholeCheckAnswer();
    if (answer.empty()) return;
    // As when the file fails the check at opening: the draws as read are still shown, the file
    // is closed without a change and the lock goes.
    m_opening.lock.Release();
    m_opening.outcome = RecordOutcome::kCannotChange;
    m_opening.error = answer;
    m_saves = Saves::kRefused;
    m_problem = answer + "; saving is off";
    m_lateProblem = true;
}

bool LiveRecord::TakeLateProblem() { return std::exchange(m_lateProblem, false); }

bool LiveRecord::SavingOn() const { return m_saves == Saves::kToStore; }

bool LiveRecord::StoredRecordReadOnly() const {
    return m_access == RecordAccess::kSaving && !SavingOn() && m_opening.store.has_value();
}

bool LiveRecord::InUse() const {
    return m_access == RecordAccess::kSaving && m_opening.lock.Busy();
}

}  // namespace tarvex
