#include "engine/prefs/PrefsStore.h"

#include <string>
#include <system_error>
#include <utility>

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

PrefsStore::~PrefsStore() { Save(); }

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

void PrefsStore::DeleteKey(std::string_view key) {
    auto found = entries_.find(key);
    if (found == entries_.end()) return;
    entries_.erase(found);
    Persist(key);
}

void PrefsStore::Save() {
    if (!database_.IsOpen()) return;
    RetryUnsaved();
    if (!checkpointPending_) return;
    if (database_.Checkpoint()) {
        checkpointPending_ = false;
        return;
    }
    DebugLog::Error("Settings file {}: checkpoint failed ({}); the values are safe in its log and it is retried on "
                    "the next Save",
                    file_.string(), database_.LastError());
}

void PrefsStore::Open() {
    if (!CreateParentFolder()) return;
    PrefsDatabase::OpenResult result = OpenDatabase();
    if (result == PrefsDatabase::OpenResult::Ready) return;
    std::error_code error;
    bool present = fs::exists(file_, error);
    if (result == PrefsDatabase::OpenResult::Damaged && present) {
        RecoverFromDamage();
        return;
    }
    if (present) {
        ReadWithoutWriting();
        return;
    }
    DebugLog::Error("Settings file {} cannot be created ({}); settings last for this session only", file_.string(),
                    database_.LastError());
}

bool PrefsStore::CreateParentFolder() {
    std::error_code error;
    if (file_.has_parent_path()) fs::create_directories(file_.parent_path(), error);
    if (!error) return true;
    DebugLog::Error("Settings file {}: its folder cannot be created ({}); settings last for this session only",
                    file_.string(), error.message());
    return false;
}

// The file is fine but not ours to write right now: the player still gets the saved settings.
void PrefsStore::ReadWithoutWriting() {
    std::string problem = database_.LastError();
    bool read = database_.ReadSnapshot(file_, [this](const PrefsDatabase::Row& row) { AddRow(row); });
    if (!read) entries_.clear();
    DebugLog::Error("Settings file {} cannot be opened for writing ({}); {}, changes last for this session only",
                    file_.string(), problem, read ? "its settings were read" : "it cannot be read either");
}

PrefsDatabase::OpenResult PrefsStore::OpenDatabase() {
    entries_.clear();
    PrefsDatabase::OpenResult result =
        database_.Open(file_, [this](const PrefsDatabase::Row& row) { AddRow(row); });
    if (result != PrefsDatabase::OpenResult::Ready) entries_.clear();   // half a damaged file is worse than none
    return result;
}

void PrefsStore::RecoverFromDamage() {
    std::string problem = database_.LastError();
    std::error_code error;
    fs::path aside = SetFileAside(error);
    if (error) {
        DebugLog::Error("Settings file {} is unusable ({}) and cannot be moved aside ({}); settings last for this "
                        "session only",
                        file_.string(), problem, error.message());
        return;
    }
    if (OpenDatabase() != PrefsDatabase::OpenResult::Ready) {
        DebugLog::Error("Settings file {} is unusable ({}); kept it as {}, but a fresh file cannot be created ({}); "
                        "settings last for this session only",
                        file_.string(), problem, aside.string(), database_.LastError());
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
    Entry& entry = FindOrAdd(row.key);
    entry.intValue = row.intValue;
    if (row.textValue) entry.textValue.emplace(*row.textValue);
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
    if (!database_.IsOpen()) return;   // memory only: that was said once, at open
    if (WriteEntry(key)) {
        if (auto unsaved = unsaved_.find(key); unsaved != unsaved_.end()) unsaved_.erase(unsaved);
        return;
    }
    unsaved_.emplace(key);
    DebugLog::Error("Settings file {}: \"{}\" could not be saved ({}); the new value holds for this session",
                    file_.string(), key, database_.LastError());
}

bool PrefsStore::WriteEntry(std::string_view key) {
    const Entry* entry = Find(key);
    bool written = entry != nullptr ? database_.Write(key, entry->intValue, entry->textValue) : database_.Erase(key);
    checkpointPending_ = checkpointPending_ || written;
    return written;
}

void PrefsStore::RetryUnsaved() {
    for (auto key = unsaved_.begin(); key != unsaved_.end();) {
        if (WriteEntry(*key)) {
            key = unsaved_.erase(key);
            continue;
        }
        DebugLog::Error("Settings file {}: \"{}\" still cannot be saved ({})", file_.string(), *key,
                        database_.LastError());
        ++key;
    }
}

}  // namespace engine
