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
#include <string>

#include "engine/log/DebugLog.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file behind the store's back, as another program (or a damaged disk) would.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

size_t ErrorLines() { return DebugLog::Count("", LogLevel::Error); }

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');   // parameterised names hold a slash
        dir_ = fs::temp_directory_path() / ("citycab-prefs-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        file_ = dir_ / "prefs.db";
        DebugLog::ClearCaptured();
    }
    void TearDown() override {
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
    const IntCase ints[] = {{"zero", 0}, {"minus one", -1}, {"lowest", INT_MIN}, {"highest", INT_MAX}};
    const TextCase texts[] = {
        {"empty", ""}, {"city", "Zürich"}, {"quote", "it's \"fine\""}, {"inner nul", "a\0b"s}, {"braces", "{0}"}};

    auto expectAll = [&](const PrefsStore& store) {
        for (const IntCase& c : ints) EXPECT_EQ(store.GetInt(c.key, 42), c.value) << c.key;
        EXPECT_EQ(store.GetInt("", 42), 11);
        for (const TextCase& c : texts) {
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
        kill(getpid(), SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    PrefsStore reopened(file_);
    EXPECT_EQ(reopened.GetInt("fare"), 4711);
    EXPECT_EQ(reopened.GetString("driver"), "Ann");
    EXPECT_EQ(ErrorLines(), 0u);
}

TEST_F(PrefsStoreTest, CreatesMissingFolders) {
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

struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
};

void WriteGarbage(const fs::path& file) {
    std::string garbage;
    for (int i = 0; i < 3000; ++i) garbage += static_cast<char>((i * 37) % 251);
    WriteBytes(file, garbage);
}

void WriteForeignDatabase(const fs::path& file) {
    RunSql(file,
           "CREATE TABLE entries(id INTEGER PRIMARY KEY, payload BLOB);"
           "INSERT INTO entries(payload) VALUES(x'00ff');");
}

// A real settings file with enough rows for several pages, then its table's root page overwritten.
void WriteDamagedPages(const fs::path& file) {
    {
        PrefsStore store(file);
        store.SetInt("seed", 1);
    }
    RunSql(file,
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
           "INSERT INTO entries(key, text_value) SELECT 'key' || i, printf('%040d', i) FROM n;");
    std::string bytes = ReadBytes(file);
    ASSERT_GT(bytes.size(), 3u * 4096u);
    std::fill(bytes.begin() + 4096, bytes.begin() + 2 * 4096, '\xA5');
    WriteBytes(file, bytes);
}

class PrefsStoreDamageTest : public PrefsStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PrefsStoreDamageTest, DamagedFileIsKeptAsideAndAFreshStoreTakesOver) {
    GetParam().damage(file_);
    std::string original = ReadBytes(file_);
    DebugLog::ClearCaptured();
    fs::path aside = dir_ / "prefs.db.corrupt-1";
    {
        PrefsStore store(file_);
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
    EXPECT_EQ(ErrorLines(), 1u);
}

INSTANTIATE_TEST_SUITE_P(PrefsStore, PrefsStoreDamageTest,
                         ::testing::Values(DamageCase{"Garbage", WriteGarbage},
                                           DamageCase{"ForeignTable", WriteForeignDatabase},
                                           DamageCase{"DamagedPages", WriteDamagedPages}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsStoreTest, SecondDamagedFileDoesNotOverwriteTheFirstCopy) {
    WriteBytes(file_, "first garbage, long enough to look like a file header");
    { PrefsStore store(file_); }
    WriteBytes(file_, "second garbage, also long enough to look like a header");
    { PrefsStore store(file_); }

    EXPECT_EQ(ReadBytes(dir_ / "prefs.db.corrupt-1"), "first garbage, long enough to look like a file header");
    EXPECT_EQ(ReadBytes(dir_ / "prefs.db.corrupt-2"), "second garbage, also long enough to look like a header");
    EXPECT_EQ(ErrorLines(), 2u);
}

TEST_F(PrefsStoreTest, WithNoUsableFolderItSaysSoOnceAndWorksFromMemory) {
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
    EXPECT_EQ(ErrorLines(), 1u);
    EXPECT_EQ(ReadBytes(blocker), "a file where the folder should be");
}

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
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);   // holds the write lock

    store.SetInt("volume", 9);
    ASSERT_EQ(ErrorLines(), 1u);
    EXPECT_TRUE(DebugLog::Contains("\"volume\""));
    EXPECT_TRUE(DebugLog::Contains("locked"));
    EXPECT_EQ(store.GetInt("volume"), 9);
    EXPECT_EQ(ReadIntBehindTheStore(other, "volume"), 3);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    store.Save();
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
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        PrefsStore store(file_);
        EXPECT_FALSE(store.IsPersistent());
        ASSERT_EQ(ErrorLines(), 1u);
        EXPECT_TRUE(DebugLog::Contains(file_.string()));
        EXPECT_EQ(store.GetInt("volume"), 6);

        store.SetInt("volume", 7);
        EXPECT_EQ(store.GetInt("volume"), 7);
    }
    EXPECT_EQ(ErrorLines(), 1u);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(PrefsStore(file_).GetInt("volume"), 6);
}

TEST_F(PrefsStoreTest, ValuesThatAreNotOurs32BitIntsReadAsAbsent) {
    {
        PrefsStore store(file_);
        store.SetInt("seed", 1);
    }
    RunSql(file_, "INSERT INTO entries VALUES('huge', 1099511627776, NULL), ('word', 'abc', NULL);");
    PrefsStore store(file_);
    EXPECT_EQ(store.GetInt("huge", -1), -1);
    EXPECT_EQ(store.GetInt("word", -1), -1);
    EXPECT_FALSE(store.HasKey("huge"));
    EXPECT_EQ(store.GetInt("seed"), 1);
    EXPECT_EQ(ErrorLines(), 0u);
}

}  // namespace
}  // namespace engine
