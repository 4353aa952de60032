/*
 * Checks that a PrefsStore keeps its ints and strings in an SQLite file through reopening, killed
 * processes, damaged files, locks held by others and grouped writes. The fixture gives each test
 * its own folder and an empty captured log. A test writes through a store and then judges the
 * result from outside it, by opening the file with a second store, reading its bytes or querying
 * it over a plain SQLite connection. The captured log, the commit hook and the lock holder are
 * shared by the whole process, so tests that touch them put them back.
 */
#include "engine/prefs/PrefsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/DebugLog.h"
#include "engine/prefs/PrefsTransaction.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Stream buffer iterators take every byte, whitespace included, so two results can be compared
// exactly. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever was there. The temporary stream closes at the end of the statement, so the
// bytes are written before the function returns.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file behind the store's back, as another program (or a damaged disk) would.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // EXPECT rather than ASSERT, so that a failing statement still reaches the clean-up below.
    // Freeing a null message does nothing.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Counts since the log was last cleared, which SetUp does after making the folder.
size_t ErrorLines() { return DebugLog::Count("", LogLevel::Error); }

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');   // parameterised names hold a slash
        // The process id keeps runs going on at the same time apart, and the test's name keeps the
        // tests of one run apart.
        dir_ = fs::temp_directory_path() / ("citycab-prefs-" + std::to_string(getpid()) + "-" + name);
        // Process ids come round again, so a folder left by a run that died is removed first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.db";
        DebugLog::ClearCaptured();
    }
    void TearDown() override {
        // With an error code remove_all reports trouble instead of throwing, so a failed clean-up
        // does not fail the test.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
        DebugLog::ClearCaptured();
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PrefsStoreTest, ValuesRoundTripAndSurviveReopening) {
    struct IntCase {
        const char* key;
        int value;
    };
    struct TextCase {
        const char* key;
        std::string value;
    };
    // Both ends of the int range are here to show that nothing is cut off on the way to the file
    // and back.
    const IntCase ints[] = {{"zero", 0}, {"minus one", -1}, {"lowest", INT_MIN}, {"highest", INT_MAX}};
    const TextCase texts[] = {
        {"empty", ""}, {"city", "Zürich"}, {"quote", "it's \"fine\""}, {"inner nul", "a\0b"s}, {"braces", "{0}"}};

    // Run on the store that wrote the values and again on one that read them from the file. The
    // default of 42 is not among the stored numbers, so a lost value cannot pass unnoticed.
    auto expectAll = [&](const PrefsStore& store) {
        for (const IntCase& c : ints) EXPECT_EQ(store.GetInt(c.key, 42), c.value) << c.key;
        EXPECT_EQ(store.GetInt("", 42), 11);
        for (const TextCase& c : texts) {
            // An empty string could be mistaken for a missing one; HasKey tells them apart.
            EXPECT_TRUE(store.HasKey(c.key)) << c.key;
            EXPECT_EQ(store.GetString(c.key, "default"), c.value) << c.key;
        }
    };
    {
        PrefsStore store(file_);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.File(), file_);
        for (const IntCase& c : ints) store.SetInt(c.key, c.value);
        // Empty views may carry a null pointer; they still mean "", not "unset".
        store.SetInt(std::string_view{}, 11);
        store.SetString("empty", std::string_view{});
        // Skips the empty text, which was stored just above from a view without data and must not
        // be overwritten here.
        for (const TextCase& c : texts) {
            if (!c.value.empty()) store.SetString(c.key, c.value);
        }
        expectAll(store);
    }
    PrefsStore reopened(file_);
    expectAll(reopened);
    EXPECT_EQ(ErrorLines(), 0u);
}

TEST_F(PrefsStoreTest, AbsentValuesGiveTheDefault) {
    PrefsStore store(file_);
    store.SetInt("only int", 5);
    store.SetString("only text", "five");

    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetString("missing", "none"), "none");
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_FALSE(store.HasKey("missing"));
    // The two types do not convert into each other: a key that holds just the int 5 gives the
    // default when read as text, not "5".
    EXPECT_EQ(store.GetString("only int", "none"), "none");
    EXPECT_EQ(store.GetInt("only text", 7), 7);
}

TEST_F(PrefsStoreTest, IntAndStringOfOneKeyAreIndependentUntilDeleted) {
    {
        PrefsStore store(file_);
        store.SetInt("driver", 1);
        store.SetString("driver", "Ann");
        store.SetInt("driver", 2);   // replaces the int, keeps the string
        store.SetInt("gone", 3);
        store.SetString("gone", "soon");
        // Takes away the int and the text together, which the reopened store confirms for each.
        store.DeleteKey("gone");
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("gone"));
    }
    PrefsStore reopened(file_);
    EXPECT_EQ(reopened.GetInt("driver"), 2);
    EXPECT_EQ(reopened.GetString("driver"), "Ann");
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(reopened.GetInt("gone", -1), -1);
    EXPECT_EQ(reopened.GetString("gone", "x"), "x");
}

TEST_F(PrefsStoreTest, ValueIsOnDiskWhenSetReturnsEvenIfTheProcessIsKilled) {
    {
        // Closed again before the fork, since an SQLite connection must not be carried into a
        // child process. It also leaves an old value of 1 that the child has to replace.
        PrefsStore store(file_);
        store.SetInt("fare", 1);
    }
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // No destructor, no Save: only what Set* already put on disk may count.
        PrefsStore store(file_);
        store.SetInt("fare", 4711);
        store.SetString("driver", "Ann");
        // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to write
        // anything.
        kill(getpid(), SIGKILL);
        // Reached only if the signal fails. It leaves without running the parent's test code in
        // the child.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Makes sure the child died by the signal; an ordinary exit would prove nothing about a killed
    // process.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    PrefsStore reopened(file_);
    EXPECT_EQ(reopened.GetInt("fare"), 4711);
    EXPECT_EQ(reopened.GetString("driver"), "Ann");
    EXPECT_EQ(ErrorLines(), 0u);
}

TEST_F(PrefsStoreTest, CreatesMissingFolders) {
    // Neither "a" nor "b" exists yet, so the store has to make more than one level.
    fs::path nested = dir_ / "a" / "b" / "prefs.db";
    {
        PrefsStore store(nested);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("volume", 8);
    }
    EXPECT_TRUE(fs::exists(nested));
    EXPECT_EQ(PrefsStore(nested).GetInt("volume"), 8);
    EXPECT_EQ(ErrorLines(), 0u);
}

// A start killed while it built a new store leaves the half-built copy beside the store's name;
// the next start must neither take it for the store nor fail on it.
TEST_F(PrefsStoreTest, NewStoreIsMadeWholeOverADraftLeftByAKilledStart) {
    fs::path draft = dir_ / "prefs.db-new";
    // Just the beginning of an SQLite header, as an interrupted write could leave it.
    WriteBytes(draft, "SQLite format 3");
    {
        PrefsStore store(file_);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("MyCoins", 250);
    }
    EXPECT_FALSE(fs::exists(draft));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir_)) left.push_back(entry.path().filename().string());
    // An exact list: besides the draft, no other side file may remain once the store has been
    // closed.
    EXPECT_EQ(left, std::vector<std::string>{"prefs.db"});
    EXPECT_EQ(PrefsStore(file_).GetInt("MyCoins"), 250);
    EXPECT_EQ(ErrorLines(), 0u);
}

// Each function is given a path where nothing exists yet and leaves an unusable file there.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
};

void WriteGarbage(const fs::path& file) {
    std::string garbage;
    // A fixed pattern gives the same bytes on every run. It starts with a zero byte, so it cannot
    // pass for an SQLite header.
    for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 37) % 251);
    WriteBytes(file, garbage);
}

// A sound SQLite file whose table has the expected name but other columns. Opening it and finding
// "entries" is therefore not enough to accept it as a settings file.
void WriteForeignDatabase(const fs::path& file) {
    RunSql(file,
           "CREATE TABLE entries(id INTEGER PRIMARY KEY, payload BLOB);"
           "INSERT INTO entries(payload) VALUES(x'00ff');");
}

// A real settings file with enough rows for several pages, then its table's root page overwritten.
void WriteDamagedPages(const fs::path& file) {
    {
        PrefsStore store(file);
        // The damage test looks for this key later, to show that the fresh store starts empty.
        store.SetInt("seed", 1);
    }
    // Each of the 400 rows carries 40 digits of text, which fills several pages.
    RunSql(file,
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
           "INSERT INTO entries(key, text_value) SELECT 'key' || i, printf('%040d', i) FROM n;");
    // RunSql has closed its connection, and SQLite folds its log into the main file when the last
    // one closes, so these bytes are the whole database.
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 3u * 4096u);
    // Overwrites bytes 4096 to 8191, the second page at a page size of 4096. The first page with
    // the header and table list stays whole, so the damage shows only when the table itself is
    // read.
    std::fill(bytes.begin() + 4096, bytes.begin() + 2 * 4096, '\xA5');
    WriteBytes(file, bytes);
}

class PrefsStoreDamageTest : public PrefsStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsStoreDamageTest, DamagedFileIsKeptAsideAndAFreshStoreTakesOver) {
    GetParam().damage(file_);
    // Taken before any store sees the file, to compare with the copy set aside.
    std::string original = ReadBytes(file_);
    // One of the damage functions opens a store itself, so anything it logged must not count
    // below.
    DebugLog::ClearCaptured();
    fs::path aside = dir_ / "prefs.db.corrupt-1";
    {
        PrefsStore store(file_);
        // A single line has to name both the damaged file and the place where it was put.
        ASSERT_EQ(ErrorLines(), 1u);
        EXPECT_TRUE(DebugLog::Contains(file_.string()));
        EXPECT_TRUE(DebugLog::Contains(aside.string()));
        EXPECT_EQ(ReadBytes(aside), original);

        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("seed"));
        EXPECT_EQ(store.GetInt("seed", -5), -5);
        store.SetInt("after", 8);
    }
    PrefsStore reopened(file_);
    EXPECT_EQ(reopened.GetInt("after"), 8);
    // Opening the replacement adds no error, so the fresh file is itself sound.
    EXPECT_EQ(ErrorLines(), 1u);
}

// The short names become part of the test name after a slash, which SetUp replaces when it names
// the folder.
INSTANTIATE_TEST_SUITE_P(PrefsStore, PrefsStoreDamageTest,
                         ::testing::Values(DamageCase{"Garbage", WriteGarbage},
                                           DamageCase{"ForeignTable", WriteForeignDatabase},
                                           DamageCase{"DamagedPages", WriteDamagedPages}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, SecondDamagedFileDoesNotOverwriteTheFirstCopy) {
    WriteBytes(file_, "first garbage, long enough to look like a file header");
    { PrefsStore store(file_); }
    // The first open left a good store under this name; it is overwritten to damage the file a
    // second time.
    WriteBytes(file_, "second garbage, also long enough to look like a header");
    { PrefsStore store(file_); }

    EXPECT_EQ(ReadBytes(dir_ / "prefs.db.corrupt-1"), "first garbage, long enough to look like a file header");
    // The number moves on to the next free one, so each damaged file keeps its own copy.
    EXPECT_EQ(ReadBytes(dir_ / "prefs.db.corrupt-2"), "second garbage, also long enough to look like a header");
    EXPECT_EQ(ErrorLines(), 2u);
}

TEST_F(PrefsStoreTest, WithNoUsableFolderItSaysSoOnceAndWorksFromMemory) {
    // A plain file in the place of a folder stops the store even when the tests run with full
    // rights, which a read-only folder would not.
    fs::path blocker = dir_ / "blocker";
    WriteBytes(blocker, "a file where the folder should be");
    PrefsStore store(blocker / "prefs.db");

    EXPECT_FALSE(store.IsPersistent());
    ASSERT_EQ(ErrorLines(), 1u);
    EXPECT_TRUE(DebugLog::Contains((blocker / "prefs.db").string()));

    store.SetInt("volume", 4);
    store.SetString("name", "Ann");
    store.Save();
    EXPECT_EQ(store.GetInt("volume"), 4);
    EXPECT_EQ(store.GetString("name"), "Ann");
    // Setting and saving without a file stay silent; the one line from opening is enough.
    EXPECT_EQ(ErrorLines(), 1u);
    EXPECT_EQ(ReadBytes(blocker), "a file where the folder should be");
}

// Uses the caller's connection, which can still read while it holds the write lock. INT_MIN means
// there is no such row, so tests must not store that value. SQLITE_STATIC leaves the key uncopied,
// which works because the statement is finalised before returning.
int ReadIntBehindTheStore(sqlite3* db, const char* key) {
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT int_value FROM entries WHERE key = ?1", -1, &select, nullptr);
    sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
    int value = sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int(select, 0) : INT_MIN;
    sqlite3_finalize(select);
    return value;
}

TEST_F(PrefsStoreTest, FailedWriteIsReportedKeepsTheOldValueOnDiskAndSaveRetriesIt) {
    PrefsStore store(file_);
    store.SetInt("volume", 3);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock now instead of at the first write. Others can still read, so
    // only the store's write fails.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);   // holds the write lock

    store.SetInt("volume", 9);
    ASSERT_EQ(ErrorLines(), 1u);
    EXPECT_TRUE(DebugLog::Contains("\"volume\""));
    EXPECT_TRUE(DebugLog::Contains("locked"));
    // The store goes on answering with the new value although the file still holds the old one.
    EXPECT_EQ(store.GetInt("volume"), 9);
    EXPECT_EQ(ReadIntBehindTheStore(other, "volume"), 3);

    // The lock has to be gone before Save, or the retry would fail as well.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.Save();
    // A retry that works adds no further line.
    EXPECT_EQ(ErrorLines(), 1u);
    EXPECT_EQ(PrefsStore(file_).GetInt("volume"), 9);
}

TEST_F(PrefsStoreTest, FileLockedByAnotherProgramIsStillReadAndChangesStayInMemory) {
    {
        PrefsStore store(file_);
        store.SetInt("volume", 6);
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // Stronger than a write lock: in exclusive mode this connection also shuts out readers.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        PrefsStore store(file_);
        EXPECT_FALSE(store.IsPersistent());
        ASSERT_EQ(ErrorLines(), 1u);
        EXPECT_TRUE(DebugLog::Contains(file_.string()));
        EXPECT_EQ(store.GetInt("volume"), 6);

        store.SetInt("volume", 7);
        // The change lives in the store alone, which is destroyed while the lock is still held.
        EXPECT_EQ(store.GetInt("volume"), 7);
    }
    EXPECT_EQ(ErrorLines(), 1u);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The 7 was never written: it went with the store, and the file kept its 6.
    EXPECT_EQ(PrefsStore(file_).GetInt("volume"), 6);
}

TEST_F(PrefsStoreTest, ValuesThatAreNotOurs32BitIntsAreLoggedAndClampedOrReadAsAbsent) {
    {
        PrefsStore store(file_);
        store.SetInt("seed", 1);
    }
    // SQLite stores a value of any type in an int column, so a file changed from outside can hold
    // all of these. The first two are 2^40 and its negative, beyond what an int can hold.
    RunSql(file_,
           "INSERT INTO entries VALUES('huge', 1099511627776, NULL), ('deep', -1099511627776, NULL), "
           "('real', 2.75, NULL), ('word', 'abc', NULL), ('blob', x'00ff', 'kept');");
    struct Case {
        const char* key;
        // What GetInt should give; nullopt means the value counts as absent and the default of -1
        // comes back.
        std::optional<int> value;
        const char* logged;
    };
    // Numbers are brought into range: too large becomes INT_MAX, too small INT_MIN, and 2.75 loses
    // its fraction. Text and blobs are not turned into numbers at all.
    const Case cases[] = {{"huge", INT_MAX, "an integer wider than 32 bits"},
                          {"deep", INT_MIN, "an integer wider than 32 bits"},
                          {"real", 2, "a real number"},
                          {"word", std::nullopt, "text"},
                          {"blob", std::nullopt, "a blob"}};
    PrefsStore store(file_);
    for (const Case& c : cases) {
        EXPECT_EQ(store.GetInt(c.key, -1), c.value.value_or(-1)) << c.key;
        EXPECT_EQ(DebugLog::Count("\""s + c.key + "\" holds " + c.logged, LogLevel::Error), 1u) << c.key;
    }
    // Its int is unusable and it has no text, so nothing is left of the key.
    EXPECT_FALSE(store.HasKey("word"));
    // A bad int does not spoil the text stored in the same row.
    EXPECT_EQ(store.GetString("blob"), "kept");
    EXPECT_EQ(store.GetInt("seed"), 1);
    // One line for each bad value; the sound key "seed" adds none.
    EXPECT_EQ(ErrorLines(), std::size(cases));
}

// Trouble around a sound file: each is undone by `clear`, as space or the other program returns.
struct TroubleCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    std::function<void(const fs::path&)> clear;
};

// Kept outside the functions because one takes the lock and another gives it back. Null while
// nobody holds it.
sqlite3* lockHolder = nullptr;

void HoldExclusiveLock(const fs::path& file) {
    ASSERT_EQ(sqlite3_open(file.c_str(), &lockHolder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(lockHolder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
}

void ReleaseLock(const fs::path&) {
    sqlite3_exec(lockHolder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(lockHolder);
    lockHolder = nullptr;
}

// The name SQLite gives its write-ahead log. A folder of that name stops it from creating the log.
fs::path LogOf(const fs::path& file) { return fs::path(file.string() + "-wal"); }

class PrefsStoreTroubleTest : public PrefsStoreTest, public ::testing::WithParamInterface<TroubleCase> {};

TEST_P(PrefsStoreTroubleTest, FileIsLeftAloneStillReadAndWrittenOnceTheTroubleIsOver) {
    {
        PrefsStore store(file_);
        store.SetInt("MyCoins", 4321);
        store.SetInt("LevelUnlocked", 5);
    }
    // The store is closed at this point, so these are the settled bytes that must still be there
    // during the trouble.
    std::string original = ReadBytes(file_);
    GetParam().make(file_);
    DebugLog::ClearCaptured();
    {
        PrefsStore store(file_);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_FALSE(store.Trouble().empty());
        EXPECT_EQ(store.GetInt("MyCoins"), 4321);
        EXPECT_EQ(store.GetInt("LevelUnlocked"), 5);
        store.SetInt("MyCoins", 4000);
        store.SetInt("Taxi2Unlocked", 1);
        // Saving while the trouble lasts fails again, but must not add to the one line already
        // logged.
        store.Save();
        EXPECT_EQ(ErrorLines(), 1u);
        EXPECT_TRUE(DebugLog::Contains(file_.string()));
        EXPECT_EQ(ReadBytes(file_), original);
        // A file that is merely out of reach must not be taken for a damaged one and moved away.
        EXPECT_FALSE(fs::exists(dir_ / "prefs.db.corrupt-1"));

        GetParam().clear(file_);
        // The same store has to recover by itself: Save tries the file again and writes both
        // pending changes.
        store.Save();
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.Trouble().empty());
        // Untouched values must survive the recovery beside the changed ones.
        EXPECT_EQ(store.GetInt("LevelUnlocked"), 5);
    }
    EXPECT_EQ(ErrorLines(), 1u);
    PrefsStore reopened(file_);
    EXPECT_EQ(reopened.GetInt("MyCoins"), 4000);
    EXPECT_EQ(reopened.GetInt("Taxi2Unlocked"), 1);
    EXPECT_EQ(reopened.GetInt("LevelUnlocked"), 5);
}

INSTANTIATE_TEST_SUITE_P(
    PrefsStore, PrefsStoreTroubleTest,
    ::testing::Values(TroubleCase{"LockedByAnotherProgram", HoldExclusiveLock, ReleaseLock},
                      TroubleCase{"FolderWhereItsLogGoes", [](const fs::path& f) { fs::create_directory(LogOf(f)); },
                                  [](const fs::path& f) { fs::remove(LogOf(f)); }}),
    [](const auto& info) { return std::string(info.param.name); });

int CountRows(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // Stays -1 if the file cannot be opened or has no such table, so a failure does not look like
    // an empty table.
    int rows = -1;
    // The callback stores the count and returns 0 through the comma; any other result would make
    // SQLite abort the query. A connection of its own sees committed rows alone.
    sqlite3_exec(
        db, "SELECT count(*) FROM entries",
        [](void* out, int, char** values, char**) { return *static_cast<int*>(out) = std::atoi(values[0]), 0; },
        &rows, nullptr);
    sqlite3_close(db);
    return rows;
}

// Lives outside the test because the hook that counts in it captures nothing.
int commitsSeen = 0;

TEST_F(PrefsStoreTest, TransactionIsOneCommitAndNestedOnesJoinTheOutermost) {
    PrefsStore store(file_);
    commitsSeen = 0;
    // Installed after the store is open, so commits made while creating the file are not counted.
    PrefsDatabase::SetCommitHook([](int) { ++commitsSeen; });
    {
        PrefsTransaction outer(store);
        store.SetInt("MyCoins", 50);
        {
            PrefsTransaction inner(store);
            store.SetInt("Taxi2Unlocked", 1);
            store.DeleteKey("MyCoins");
            store.SetInt("MyCoins", 40);
        }
        // The inner transaction has ended by now, yet nothing is committed: that is left to the
        // outermost one.
        EXPECT_EQ(commitsSeen, 0);
        EXPECT_EQ(store.GetInt("MyCoins"), 40);   // reads see the new values before the commit
        EXPECT_EQ(CountRows(file_), 0);
    }
    EXPECT_EQ(commitsSeen, 1);
    // MyCoins was set, deleted and set again, but ends as one row beside Taxi2Unlocked.
    EXPECT_EQ(CountRows(file_), 2);
    store.SetInt("CurrentTaxi", 2);
    // Outside a transaction each Set is a commit of its own.
    EXPECT_EQ(commitsSeen, 2);
    // The hook outlives this test, so it is taken out before others run.
    PrefsDatabase::SetCommitHook(nullptr);
}

TEST_F(PrefsStoreTest, FailedTransactionLeavesNoneOfItsValuesOnDiskAndSaveWritesThemTogether) {
    PrefsStore store(file_);
    store.SetInt("MyCoins", 100);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        // Its writes reach the file when the scope ends, and the lock is still held then.
        PrefsTransaction purchase(store);
        store.SetInt("MyCoins", 20);
        store.SetInt("Taxi2Unlocked", 1);
    }
    EXPECT_EQ(ErrorLines(), 1u);
    // One line for the whole group, naming both keys, instead of one for each value.
    EXPECT_TRUE(DebugLog::Contains("\"MyCoins\", \"Taxi2Unlocked\" could not be saved"));
    EXPECT_EQ(ReadIntBehindTheStore(other, "MyCoins"), 100);
    // There is no such row: the new key stayed out of the file together with the changed one.
    EXPECT_EQ(ReadIntBehindTheStore(other, "Taxi2Unlocked"), INT_MIN);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    store.Save();
    PrefsStore reopened(file_);
    EXPECT_EQ(reopened.GetInt("MyCoins"), 20);
    EXPECT_EQ(reopened.GetInt("Taxi2Unlocked"), 1);
}

// The child stops dead right after its N-th commit; whatever it left must be whole purchases.
void KillAtCommit(int commit) {
    // Static because the hook below captures nothing and still needs the number.
    static int target = 0;
    target = commit;
    // The number counts from when the hook was set: a kill at 1 is expected to leave one purchase,
    // although the starting coins were committed earlier.
    PrefsDatabase::SetCommitHook([](int n) {
        if (n == target) kill(getpid(), SIGKILL);
    });
}

TEST_F(PrefsStoreTest, KillAtEveryCommitLeavesWholeTransactionsOnly) {
    constexpr int kPrice = 30;
    constexpr int kPurchases = 3;
    // Goes one past the last purchase. That final round never meets its commit, so the child runs
    // to the end and shows the undisturbed result.
    for (int commit = 1; commit <= kPurchases + 1; ++commit) {
        // Each round starts without a file, so purchases from the round before cannot be counted
        // again.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            PrefsStore store(file_);
            store.SetInt("MyCoins", 100);
            // Set after the 100 coins are on disk, so each counted commit is one purchase.
            KillAtCommit(commit);
            for (int taxi = 2; taxi < 2 + kPurchases; ++taxi) {
                PrefsTransaction purchase(store);
                // Coins and taxi belong together. If they were committed apart, a kill between
                // them would leave coins paid without a taxi.
                store.SetInt("MyCoins", store.GetInt("MyCoins") - kPrice);
                store.SetInt("Taxi" + std::to_string(taxi) + "Unlocked", 1);
            }
            // Skips the store's destructor too, so the last round also relies on nothing but the
            // commits.
            _exit(0);
        }
        int status = 0;
        // The way the child ended is not checked, since the last round exits normally while the
        // others are killed.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        PrefsStore reopened(file_);
        int bought = 0;
        for (int taxi = 2; taxi < 2 + kPurchases; ++taxi)
            bought += reopened.GetInt("Taxi" + std::to_string(taxi) + "Unlocked");
        // Killed after commit 2, the file should show two taxis and 100 - 30 * 2 = 40 coins. Any
        // other balance means half a purchase was saved.
        EXPECT_EQ(reopened.GetInt("MyCoins"), 100 - kPrice * bought) << "killed after commit " << commit;
        // Rules out lost purchases, which the balance alone would accept: no taxis and 100 coins
        // also add up.
        EXPECT_EQ(bought, std::min(commit, kPurchases)) << "killed after commit " << commit;
    }
}

}  // namespace
}  // namespace engine
