#include "engine/prefs/PrefsDatabase.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <system_error>

namespace engine {

namespace {

// Long enough to ride out another process's short write, short enough not to stall a frame badly.
constexpr int kBusyTimeoutMs = 100;

constexpr const char* kCreateTable =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER, text_value TEXT) WITHOUT ROWID";

// renameat2's flag (Linux 3.15): the new name must not exist yet. Not every C library declares it.
constexpr unsigned kRenameNoReplace = 1;

namespace fs = std::filesystem;

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

int ClampToInt(double value) {
    if (value <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// We only ever write 32-bit integers here; anything else came from another program or a
// hand edit and is reported by the store rather than silently dropped or truncated.
std::optional<int> ReadInt(sqlite3_stmt* row, int column, std::string_view& odd) {
    switch (sqlite3_column_type(row, column)) {
        case SQLITE_NULL: return std::nullopt;
        case SQLITE_INTEGER: {
            sqlite3_int64 value = sqlite3_column_int64(row, column);
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
                return static_cast<int>(value);
            odd = "an integer wider than 32 bits";
            return ClampToInt(static_cast<double>(value));
        }
        case SQLITE_FLOAT: {
            double value = sqlite3_column_double(row, column);
            odd = "a real number";
            if (std::isnan(value)) return std::nullopt;
            return ClampToInt(value);
        }
        case SQLITE_TEXT: odd = "text"; return std::nullopt;
        default: odd = "a blob"; return std::nullopt;
    }
}

std::optional<std::string_view> ReadText(sqlite3_stmt* row, int column) {
    if (sqlite3_column_type(row, column) == SQLITE_NULL) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    if (text == nullptr) return std::string_view{};
    return std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(row, column)));
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may carry a null pointer, which SQLite would store as NULL, not as "".
    const char* data = text.data() != nullptr ? text.data() : "";
    sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

bool IsPlainPathChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::strchr("/-._~", c);
}

// SQLite URIs carry their own escapes: anything but plain path characters is percent-encoded.
std::string FileUri(const std::filesystem::path& file, std::string_view query) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(file, error);
    std::string uri = "file:";
    for (unsigned char c : (error ? file : absolute).string()) {
        if (IsPlainPathChar(c)) {
            uri += static_cast<char>(c);
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    uri += '?';
    uri += query;
    return uri;
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

bool SyncPath(const fs::path& path, int flags) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fdatasync(fd) == 0;
    ::close(fd);
    return synced;
}

// The table, already in write-ahead-log mode, with neither a journal nor a sync: nobody sees the
// draft until it is synced whole and renamed.
bool BuildEmptyStore(const fs::path& draft) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(draft.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string sql = fmt::format("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; {}; PRAGMA journal_mode=WAL",
                                  kCreateTable);
    bool built = code == SQLITE_OK && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    return sqlite3_close(db) == SQLITE_OK && built;
}

// Made in place, a new store's table and its switch to the log would be two journalled commits
// (eight syncs and two deletes) for a file that holds nothing yet. So it is built beside its name,
// synced, and renamed into place only if the name is still free; the folder is synced after, so
// the name never points at half a file. Only where nothing of an earlier store is left (a log or
// a journal would be replayed into the new file). Any failure leaves it to the ordinary creation.
void CreateNewStore(const fs::path& file) {
    std::error_code error;
    for (const char* suffix : {"", "-wal", "-journal"})
        if (fs::symlink_status(WithSuffix(file, suffix), error).type() != fs::file_type::not_found) return;
    const fs::path draft = WithSuffix(file, "-new");
    fs::remove(draft, error);   // left by a start that was killed
    bool placed = BuildEmptyStore(draft) && SyncPath(draft, O_RDONLY) &&
                  ::syscall(SYS_renameat2, AT_FDCWD, draft.c_str(), AT_FDCWD, file.c_str(), kRenameNoReplace) == 0;
    if (!placed) {
        fs::remove(draft, error);
        return;
    }
    SyncPath(file.has_parent_path() ? file.parent_path() : fs::path("."), O_RDONLY | O_DIRECTORY);
}

PrefsDatabase::CommitHook commitHook = nullptr;
int commitCount = 0;

}  // namespace

void PrefsDatabase::SetCommitHook(CommitHook hook) {
    commitHook = hook;
    commitCount = 0;
}

PrefsDatabase::~PrefsDatabase() { Close(); }

PrefsDatabase::OpenResult PrefsDatabase::Open(const std::filesystem::path& file, const RowVisitor& visit) {
    Close();
    errorCode_ = SQLITE_OK;
    foreignTable_ = false;
    error_.clear();
    CreateNewStore(file);
    int code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    bool ready = code == SQLITE_OK || FailWithSqliteError(code);
    if (ready) {
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // Nothing but a missing table is written before the file has proven sound, so a rejected
        // file is kept aside exactly as it was found.
        ready = CheckIntegrity() && EnsureTable() && PrepareStatements() && ReadRows(visit) && UseDurableJournal();
    }
    if (ready) return OpenResult::Ready;
    OpenResult result = Classify();
    Close();
    return result;
}

bool PrefsDatabase::ReadSnapshot(const std::filesystem::path& file, const RowVisitor& visit) {
    // Read-only but with the log, so values of a game that was killed are seen; failing that
    // (no room or no right for the log's index), the main file alone, without any locks.
    for (const char* query : {"mode=ro", "mode=ro&immutable=1"}) {
        Close();
        std::string uri = FileUri(file, query);
        int code = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        bool read = (code == SQLITE_OK || FailWithSqliteError(code)) && ReadRows(visit);
        Close();
        if (read) return true;
    }
    return false;
}

bool PrefsDatabase::IsReadOnly() const { return db_ != nullptr && sqlite3_db_readonly(db_, "main") == 1; }

void PrefsDatabase::Close() {
    sqlite3_finalize(write_);
    sqlite3_finalize(erase_);
    write_ = erase_ = nullptr;
    sqlite3_close_v2(db_);   // the last connection to close also folds the log back into the file
    db_ = nullptr;
}

bool PrefsDatabase::Write(std::string_view key, std::optional<int> intValue,
                          const std::optional<std::string>& textValue) {
    if (write_ == nullptr) return Fail(SQLITE_MISUSE, "the settings file is not open");
    BindText(write_, 1, key);
    if (intValue) {
        sqlite3_bind_int(write_, 2, *intValue);
    } else {
        sqlite3_bind_null(write_, 2);
    }
    if (textValue) {
        BindText(write_, 3, *textValue);
    } else {
        sqlite3_bind_null(write_, 3);
    }
    return Run(write_);
}

bool PrefsDatabase::Erase(std::string_view key) {
    if (erase_ == nullptr) return Fail(SQLITE_MISUSE, "the settings file is not open");
    BindText(erase_, 1, key);
    return Run(erase_);
}

bool PrefsDatabase::Begin() {
    if (db_ == nullptr) return Fail(SQLITE_MISUSE, "the settings file is not open");
    // IMMEDIATE takes the write lock now, so a busy file fails here rather than half-way.
    return Exec("BEGIN IMMEDIATE");
}

bool PrefsDatabase::Commit() {
    if (db_ == nullptr) return Fail(SQLITE_MISUSE, "the settings file is not open");
    if (!Exec("COMMIT")) return false;
    CountCommit();
    return true;
}

void PrefsDatabase::Rollback() {
    if (db_ != nullptr && sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void PrefsDatabase::CountCommit() {
    ++commitCount;
    if (commitHook != nullptr) commitHook(commitCount);
}

bool PrefsDatabase::Checkpoint() {
    if (db_ == nullptr) return Fail(SQLITE_MISUSE, "the settings file is not open");
    int code = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return code == SQLITE_OK || FailWithSqliteError(code);
}

bool PrefsDatabase::CheckIntegrity() {
    sqlite3_stmt* raw = nullptr;
    bool prepared = Prepare("PRAGMA integrity_check", &raw);
    Statement check(raw, sqlite3_finalize);
    if (!prepared) return false;
    int code = sqlite3_step(raw);
    if (code != SQLITE_ROW) return FailWithSqliteError(code);
    std::string_view verdict = ReadText(raw, 0).value_or("");
    if (verdict == "ok") return true;
    return Fail(SQLITE_CORRUPT, "integrity check failed: " + std::string(verdict));
}

// WAL rather than a rollback journal: a commit appends to the log and syncs it once, where the
// rollback journal writes and syncs the journal, then the file, then deletes the journal (about
// five times slower per write on our machines). With synchronous=FULL the log is synced on every
// commit, so a value is durable when the write returns; after a kill the log is replayed at the
// next open. A failed commit leaves the old row in place either way. The price is the -wal and
// -shm files beside the store, folded back on close or Save.
bool PrefsDatabase::UseDurableJournal() {
    // A read-only file keeps its journal mode; its writes fail one by one and are reported then.
    if (sqlite3_db_readonly(db_, "main") != 1 && !Exec("PRAGMA journal_mode=WAL")) return false;
    return Exec("PRAGMA synchronous=FULL");
}

bool PrefsDatabase::EnsureTable() {
    sqlite3_stmt* raw = nullptr;
    bool prepared = Prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'entries'", &raw);
    Statement find(raw, sqlite3_finalize);
    if (!prepared) return false;
    int code = sqlite3_step(raw);
    if (code == SQLITE_ROW) return true;
    if (code != SQLITE_DONE) return FailWithSqliteError(code);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        return Fail(SQLITE_READONLY, "the file is read-only and has no settings table");
    }
    return Exec(kCreateTable);
}

bool PrefsDatabase::PrepareStatements() {
    // Both run for the whole session, so SQLite is told to keep them out of its lookaside memory.
    bool prepared = Prepare("INSERT OR REPLACE INTO entries(key, int_value, text_value) VALUES(?1, ?2, ?3)", &write_,
                            SQLITE_PREPARE_PERSISTENT) &&
                    Prepare("DELETE FROM entries WHERE key = ?1", &erase_, SQLITE_PREPARE_PERSISTENT);
    if (!prepared) NoteUnusableTable();
    return prepared;
}

bool PrefsDatabase::ReadRows(const RowVisitor& visit) {
    sqlite3_stmt* raw = nullptr;
    bool prepared = Prepare("SELECT key, int_value, text_value FROM entries", &raw);
    Statement select(raw, sqlite3_finalize);
    if (!prepared) {
        NoteUnusableTable();
        return false;
    }
    int code = SQLITE_ROW;
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        Row row{ReadText(raw, 0).value_or(""), std::nullopt, ReadText(raw, 2), {}};
        row.intValue = ReadInt(raw, 1, row.oddInt);
        if (row.intValue || row.textValue || !row.oddInt.empty()) visit(row);
    }
    return code == SQLITE_DONE || FailWithSqliteError(code);
}

// A plain SQL error while preparing our own statements means the table is not shaped as ours;
// an I/O error reading the schema says nothing about the file.
void PrefsDatabase::NoteUnusableTable() {
    foreignTable_ = (errorCode_ & 0xff) == SQLITE_ERROR;
    error_ = "its settings table cannot be used: " + error_;
}

bool PrefsDatabase::Exec(const char* sql) {
    int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return code == SQLITE_OK || FailWithSqliteError(code);
}

bool PrefsDatabase::Prepare(const char* sql, sqlite3_stmt** statement, unsigned flags) {
    int code = sqlite3_prepare_v3(db_, sql, -1, flags, statement, nullptr);
    return code == SQLITE_OK || FailWithSqliteError(code);
}

bool PrefsDatabase::Run(sqlite3_stmt* statement) {
    int code = sqlite3_step(statement);
    bool done = code == SQLITE_DONE || FailWithSqliteError(code);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

bool PrefsDatabase::Fail(int code, std::string message) {
    errorCode_ = code;
    error_ = std::move(message);
    return false;
}

bool PrefsDatabase::FailWithSqliteError(int code) {
    return Fail(code, db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
}

// Only SQLite's own verdict on the contents sets a file aside. Everything else (I/O errors, a
// full disk, no right to write, locks, a folder where its log should be) is trouble around a
// file that may hold good progress, so it is left exactly where it is.
PrefsDatabase::OpenResult PrefsDatabase::Classify() const {
    if (foreignTable_) return OpenResult::Damaged;
    switch (errorCode_ & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return OpenResult::Damaged;
        default:
            return OpenResult::Unavailable;
    }
}

}  // namespace engine
