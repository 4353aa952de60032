#pragma once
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
// value survives a kill the moment its Set returns. A damaged file is moved aside and replaced
// by an empty one. A sound file it may not write (locked, read-only) is still read; then, as
// with no usable file at all, changes live in memory for the session (IsPersistent() false).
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
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // Retries writes that failed and folds the log into the main file; nothing to do, no I/O.
    void Save();

    const std::filesystem::path& File() const { return file_; }
    bool IsPersistent() const { return database_.IsOpen(); }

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
    bool CreateParentFolder();
    PrefsDatabase::OpenResult OpenDatabase();
    void RecoverFromDamage();
    void ReadWithoutWriting();
    std::filesystem::path SetFileAside(std::error_code& error);
    void AddRow(const PrefsDatabase::Row& row);

    const Entry* Find(std::string_view key) const;
    Entry& FindOrAdd(std::string_view key);
    void Persist(std::string_view key);
    bool WriteEntry(std::string_view key);
    void RetryUnsaved();

    std::filesystem::path file_;
    PrefsDatabase database_;
    EntryMap entries_;
    std::set<std::string, std::less<>> unsaved_;   // keys whose last write failed
    bool checkpointPending_ = false;
};

}  // namespace engine
