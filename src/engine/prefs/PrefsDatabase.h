#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The SQLite side of PrefsStore: one open settings file and its prepared statements.
// Logs nothing itself; it reports through return values and LastError(), and the store decides
// what the player's log should say.
//
// Layout: one table, one row per key, the integer and the string of a key side by side so
// setting one never touches the other; NULL means "not set":
//   entries(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT) WITHOUT ROWID
class PrefsDatabase {
public:
    enum class OpenResult {
        Ready,
        Damaged,       // not a database, failed integrity check, unusable table, unreadable
        Unavailable,   // cannot be opened or created right now (locked, read-only, no folder)
    };

    struct Row {
        std::string_view key;
        std::optional<int> intValue;
        std::optional<std::string_view> textValue;
    };
    using RowVisitor = std::function<void(const Row&)>;

    PrefsDatabase() = default;
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Opens or creates the file, checks it and hands every stored row to visit.
    // On anything but Ready the database is closed again and LastError() says why.
    OpenResult Open(const std::filesystem::path& file, const RowVisitor& visit);
    // For a sound file that cannot be opened for writing (locked, read-only folder): reads the
    // rows without locks, journal or log, and leaves the database closed.
    bool ReadSnapshot(const std::filesystem::path& file, const RowVisitor& visit);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // One autocommit statement each: on disk when they return true.
    bool Write(std::string_view key, std::optional<int> intValue, const std::optional<std::string>& textValue);
    bool Erase(std::string_view key);
    bool Checkpoint();   // folds the write-ahead log into the main file

    const std::string& LastError() const { return error_; }

private:
    bool CheckIntegrity();
    bool UseDurableJournal();
    bool EnsureTable();
    bool PrepareStatements();
    bool ReadRows(const RowVisitor& visit);
    bool Exec(const char* sql);
    bool Prepare(const char* sql, sqlite3_stmt** statement, unsigned flags = 0);
    bool Run(sqlite3_stmt* statement);
    bool Fail(int code, std::string message);
    bool FailWithSqliteError(int code);
    OpenResult Classify() const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    int errorCode_ = 0;
    std::string error_;
};

}  // namespace engine
