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
        Damaged,       // SQLite's verdict: not a database, corrupt, failed integrity check, or a foreign table
        Unavailable,   // the file may be fine but cannot be used now (I/O error, full disk, read-only, locked)
    };

    struct Row {
        std::string_view key;
        std::optional<int> intValue;
        std::optional<std::string_view> textValue;
        // Set when the integer column holds something we never write (text, a blob, a real, a
        // value wider than 32 bits): what it holds, for the log. A wide or real number is still
        // read, clamped to 32 bits; text and blobs read as absent.
        std::string_view oddInt;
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
    // Opened, but SQLite could only have it read-only (a read-only file, folder or mount).
    bool IsReadOnly() const;

    // Outside a transaction each is its own commit, on disk when it returns true; between Begin
    // and Commit they land together or not at all.
    bool Write(std::string_view key, std::optional<int> intValue, const std::optional<std::string>& textValue);
    bool Erase(std::string_view key);
    bool Begin();
    bool Commit();
    void Rollback();
    bool Checkpoint();   // folds the write-ahead log into the main file

    const std::string& LastError() const { return error_; }

    // Called after every commit that reached the file; tests use it to stop the process at a
    // chosen commit boundary. Null (the default) costs one test per commit.
    using CommitHook = void (*)(int commitNumber);
    static void SetCommitHook(CommitHook hook);

private:
    bool CheckIntegrity();
    bool UseDurableJournal();
    bool EnsureTable();
    bool PrepareStatements();
    bool ReadRows(const RowVisitor& visit);
    void NoteUnusableTable();
    bool Exec(const char* sql);
    bool Prepare(const char* sql, sqlite3_stmt** statement, unsigned flags = 0);
    bool Run(sqlite3_stmt* statement);
    bool Fail(int code, std::string message);
    bool FailWithSqliteError(int code);
    OpenResult Classify() const;
    void CountCommit();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    int errorCode_ = 0;
    bool foreignTable_ = false;   // a table of ours in name only: unusable, like a damaged file
    std::string error_;
};

}  // namespace engine
