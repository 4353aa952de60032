#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "engine/prefs/PrefsDatabase.h"

namespace engine {

// Saved settings by key: a 32-bit integer and/or a string per key (the two are independent).
// Reads come from memory, loaded once at open; every write goes straight to the file, so a
// value survives a kill the moment its Set returns. Writes made inside a PrefsTransaction are
// one commit when the outermost transaction ends: all of them land, or none.
//
// Only a file SQLite calls damaged is moved aside (with a line naming the copy) and replaced by
// an empty one. A file it cannot write now (I/O error, full disk, read-only, locked) is left
// alone and still read; changes then live in memory (IsPersistent() false, Trouble() says why,
// logged once) and every later write or Save tries the file again and writes them all then.
class PrefsStore {
public:
    explicit PrefsStore(std::filesystem::path file);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;   // an integer or a string
    bool HasInt(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // Retries writes that failed and folds the log into the main file; nothing to do, no I/O.
    void Save();

    const std::filesystem::path& File() const { return file_; }
    bool IsPersistent() const { return database_.IsOpen(); }
    // Why changes are not reaching the file right now; empty while they are.
    const std::string& Trouble() const { return trouble_; }
    // Told once when a spell of trouble begins (for a notice on screen); trouble found while
    // opening is already in Trouble() by the time anyone can listen.
    void SetTroubleListener(std::function<void(const std::string&)> listener) { troubleListener_ = std::move(listener); }

    // Used through PrefsTransaction; they nest, and only the outermost Commit writes.
    void BeginTransaction();
    void CommitTransaction();

private:
    struct Entry {
        std::optional<int> intValue;
        std::optional<std::string> textValue;
    };
    // Transparent, so a lookup by string_view builds no std::string.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using EntryMap = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;

    void Open();
    bool CreateParentFolder(bool quiet);
    PrefsDatabase::OpenResult OpenDatabase();
    void RecoverFromDamage();
    void ReadWithoutWriting();
    bool Reopen(bool now);
    std::filesystem::path SetFileAside(std::error_code& error);
    void AddRow(const PrefsDatabase::Row& row);
    void ReportTrouble(std::string trouble);

    const Entry* Find(std::string_view key) const;
    Entry& FindOrAdd(std::string_view key);
    void Persist(std::string_view key);
    void Flush(bool retryNow = false);
    bool WriteUnsaved();
    bool WriteEntry(std::string_view key);
    std::string UnsavedKeys() const;

    std::filesystem::path file_;
    PrefsDatabase database_;
    EntryMap entries_;
    std::set<std::string, std::less<>> unsaved_;   // keys changed in memory and not yet on disk
    std::string trouble_;
    std::function<void(const std::string&)> troubleListener_;
    int transactionDepth_ = 0;
    bool checkpointPending_ = false;
    bool mayReopen_ = false;   // the file was left alone, not set aside: try it again later
    // A locked file makes each try wait for SQLite's busy timeout, so writes try at most this
    // often; Save always tries.
    static constexpr std::chrono::seconds kReopenInterval{5};
    std::chrono::steady_clock::time_point nextReopen_{};
};

}  // namespace engine
