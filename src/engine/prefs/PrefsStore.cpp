#include "engine/prefs/PrefsStore.h"

#include <string>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/log/DebugLog.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Never overwrites an earlier copy: each one may be the only trace of a different failure.
fs::path FreeAsideName(const fs::path& file) {
    std::error_code ignored;
    for (int n = 1;; ++n) {
        fs::path candidate = WithSuffix(file, ".corrupt-" + std::to_string(n));
        if (!fs::exists(fs::symlink_status(candidate, ignored))) return candidate;
    }
}

// A log or journal left beside the fresh file would be replayed into it, so it goes with the
// damaged file; failing that, it goes.
void MoveCompanion(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (!fs::exists(from, error)) return;
    fs::rename(from, to, error);
    if (error) fs::remove(from, error);
}

}  // namespace

PrefsStore::PrefsStore(fs::path file) : file_(std::move(file)) { Open(); }

// What is still unsaved is tried once more. The log needs no checkpoint of ours: closing the
// last connection folds it into the file, synced, and deletes it, where ours would first pay for
// truncating it.
PrefsStore::~PrefsStore() { Flush(true); }

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
    const Entry* entry = Find(key);
    return entry != nullptr && entry->intValue ? *entry->intValue : defaultValue;
}

void PrefsStore::SetInt(std::string_view key, int value) {
    FindOrAdd(key).intValue = value;
    Persist(key);
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const Entry* entry = Find(key);
    return entry != nullptr && entry->textValue ? *entry->textValue : std::string(defaultValue);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    FindOrAdd(key).textValue.emplace(value);
    Persist(key);
}

bool PrefsStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

bool PrefsStore::HasInt(std::string_view key) const {
    const Entry* entry = Find(key);
    return entry != nullptr && entry->intValue.has_value();
}

void PrefsStore::DeleteKey(std::string_view key) {
    auto found = entries_.find(key);
    if (found == entries_.end()) return;
    entries_.erase(found);
    Persist(key);
}

void PrefsStore::BeginTransaction() { ++transactionDepth_; }

void PrefsStore::CommitTransaction() {
    if (transactionDepth_ == 0) return;
    if (--transactionDepth_ == 0) Flush();
}

void PrefsStore::Save() {
    Flush(true);
    if (!database_.IsOpen() || !unsaved_.empty() || !checkpointPending_) return;
    if (database_.Checkpoint()) {
        checkpointPending_ = false;
        return;
    }
    DebugLog::Error("Settings file {}: checkpoint failed ({}); the values are safe in its log and it is retried on "
                    "the next Save",
                    file_.string(), database_.LastError());
}

void PrefsStore::Open() {
    mayReopen_ = true;
    nextReopen_ = std::chrono::steady_clock::now() + kReopenInterval;
    if (!CreateParentFolder(false)) return;
    PrefsDatabase::OpenResult result = OpenDatabase();
    if (result == PrefsDatabase::OpenResult::Ready && database_.IsReadOnly()) {
        // Read, but no write could succeed: the same as any other trouble, tried again later.
        database_.Close();
        ReportTrouble("it is read-only; its settings were read, the file is left as it is");
        return;
    }
    if (result == PrefsDatabase::OpenResult::Ready) return;
    std::error_code error;
    bool present = fs::exists(fs::symlink_status(file_, error));
    if (result == PrefsDatabase::OpenResult::Damaged && present) {
        RecoverFromDamage();
        return;
    }
    if (present) {
        ReadWithoutWriting();
        return;
    }
    ReportTrouble(fmt::format("it cannot be created ({})", database_.LastError()));
}

bool PrefsStore::CreateParentFolder(bool quiet) {
    std::error_code error;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), error);
    if (!error) return true;
    if (!quiet) ReportTrouble(fmt::format("its folder cannot be created ({})", error.message()));
    return false;
}

// The file may hold good progress but cannot be written right now: the player still gets it.
void PrefsStore::ReadWithoutWriting() {
    std::string problem = database_.LastError();
    bool read = database_.ReadSnapshot(file_, [this](const PrefsDatabase::Row& row) { AddRow(row); });
    if (!read) entries_.clear();
    ReportTrouble(fmt::format("it cannot be opened for writing ({}); {}, the file is left as it is", problem,
                              read ? "its settings were read" : "it cannot be read either"));
}

PrefsDatabase::OpenResult PrefsStore::OpenDatabase() {
    entries_.clear();
    PrefsDatabase::OpenResult result =
        database_.Open(file_, [this](const PrefsDatabase::Row& row) { AddRow(row); });
    if (result != PrefsDatabase::OpenResult::Ready) entries_.clear();   // half a damaged file is worse than none
    return result;
}

// The session's own changes win over the file: rows fill in only keys it has not touched.
bool PrefsStore::Reopen(bool now) {
    auto clock = std::chrono::steady_clock::now();
    if (!mayReopen_ || (!now && clock < nextReopen_)) return false;
    nextReopen_ = clock + kReopenInterval;
    if (!CreateParentFolder(true)) return false;
    auto result = database_.Open(file_, [this](const PrefsDatabase::Row& row) {
        if (!unsaved_.contains(row.key)) AddRow(row);
    });
    if (result == PrefsDatabase::OpenResult::Ready && !database_.IsReadOnly()) return true;
    database_.Close();
    // A file that only now reads as damaged is not set aside mid-session: next start decides.
    if (result == PrefsDatabase::OpenResult::Damaged) mayReopen_ = false;
    return false;
}

void PrefsStore::RecoverFromDamage() {
    mayReopen_ = false;
    std::string problem = database_.LastError();
    std::error_code error;
    fs::path aside = SetFileAside(error);
    if (error) {
        ReportTrouble(fmt::format("it is damaged ({}) and cannot be moved aside ({})", problem, error.message()));
        return;
    }
    mayReopen_ = true;
    if (OpenDatabase() != PrefsDatabase::OpenResult::Ready) {
        ReportTrouble(fmt::format("it is damaged ({}); kept it as {}, but a fresh file cannot be created ({})",
                                  problem, aside.string(), database_.LastError()));
        return;
    }
    DebugLog::Error("Settings file {} is unusable ({}); kept it as {} and started afresh with default settings",
                    file_.string(), problem, aside.string());
}

fs::path PrefsStore::SetFileAside(std::error_code& error) {
    fs::path aside = FreeAsideName(file_);
    fs::rename(file_, aside, error);
    if (error) return {};
    MoveCompanion(WithSuffix(file_, "-wal"), WithSuffix(aside, "-wal"));
    MoveCompanion(WithSuffix(file_, "-journal"), WithSuffix(aside, "-journal"));
    fs::remove(WithSuffix(file_, "-shm"), error);   // only an index of the log: rebuilt on demand
    error.clear();
    return aside;
}

void PrefsStore::AddRow(const PrefsDatabase::Row& row) {
    if (!row.oddInt.empty()) {
        DebugLog::Error("Settings file {}: \"{}\" holds {}, not a 32-bit integer; {}", file_.string(), row.key,
                        row.oddInt, row.intValue ? fmt::format("read as {}", *row.intValue) : "read as absent");
    }
    if (!row.intValue && !row.textValue) return;
    Entry& entry = FindOrAdd(row.key);
    entry.intValue = row.intValue;
    if (row.textValue) entry.textValue.emplace(*row.textValue);
}

// Said once per spell of trouble, in the log and through Trouble() for the screen.
void PrefsStore::ReportTrouble(std::string trouble) {
    if (!trouble_.empty()) return;
    trouble_ = std::move(trouble);
    DebugLog::Error("Settings file {}: {}; changes hold for this session and saving is retried", file_.string(),
                    trouble_);
    if (troubleListener_) troubleListener_(trouble_);
}

const PrefsStore::Entry* PrefsStore::Find(std::string_view key) const {
    auto found = entries_.find(key);
    return found != entries_.end() ? &found->second : nullptr;
}

PrefsStore::Entry& PrefsStore::FindOrAdd(std::string_view key) {
    auto found = entries_.find(key);
    if (found != entries_.end()) return found->second;
    return entries_.emplace(std::string(key), Entry{}).first->second;
}

void PrefsStore::Persist(std::string_view key) {
    if (!unsaved_.contains(key)) unsaved_.emplace(key);
    if (transactionDepth_ == 0) Flush();
}

void PrefsStore::Flush(bool retryNow) {
    if (unsaved_.empty() || transactionDepth_ > 0) return;   // a transaction is written whole, at its end
    bool wasOpen = database_.IsOpen();
    if (!wasOpen && !Reopen(retryNow)) return;   // the trouble was said when it began
    if (WriteUnsaved()) {
        if (!trouble_.empty() || !wasOpen)
            DebugLog::Info("Settings file {}: writable again; the session's changes are saved", file_.string());
        trouble_.clear();
        return;
    }
    ReportTrouble(fmt::format("{} could not be saved ({})", UnsavedKeys(), database_.LastError()));
}

// Every change not yet on disk, in one commit: values that belong together land together.
bool PrefsStore::WriteUnsaved() {
    bool written = database_.Begin();
    for (auto key = unsaved_.begin(); written && key != unsaved_.end(); ++key) written = WriteEntry(*key);
    written = written && database_.Commit();
    if (!written) {
        database_.Rollback();
        return false;
    }
    unsaved_.clear();
    checkpointPending_ = true;
    return true;
}

bool PrefsStore::WriteEntry(std::string_view key) {
    const Entry* entry = Find(key);
    return entry != nullptr ? database_.Write(key, entry->intValue, entry->textValue) : database_.Erase(key);
}

std::string PrefsStore::UnsavedKeys() const {
    std::string keys;
    for (const std::string& key : unsaved_) keys += fmt::format("{}\"{}\"", keys.empty() ? "" : ", ", key);
    return keys;
}

}  // namespace engine
