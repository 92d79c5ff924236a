/*
 * Tests the PlayerPrefs store, which keeps typed values in memory and writes them to an SQLite
 * file. Tests change values through PlayerPrefs, then either reopen the store or look at the file
 * through a separate connection, so that memory cannot hide a missing write. Several spoil, lock
 * or protect the file first and check what is loaded, logged and left on disk. The store is
 * static, so the fixture opens it on a fresh file before each test and closes it afterwards.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "TempDir.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/DateTime.hpp"
#include "engine/platform/PlayerPrefs.hpp"

using hearth::Log;
using hearth::PlayerPrefs;

namespace {

// Binary mode keeps the bytes as they are, which matters because the results are compared with
// whole database files. A file that cannot be opened reads as an empty string.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole content; an empty string leaves a file of length zero.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs SQL on the file through a connection of its own, as another program would.
void RunSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // On failure SQLite allocates the message, so it goes back through sqlite3_free, which accepts
    // null as well.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// The first column of the first row, as text.
std::string QueryText(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // The marker tells a missing row or a failed statement apart from an empty value.
    std::string out = "<no row>";
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // The text belongs to the statement and is gone once that is finalized, so it has been
        // copied into out before this.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

class Prefs : public ::testing::Test {
protected:
    void SetUp() override {
        Log::ClearCapture();
        ASSERT_TRUE(PlayerPrefs::Open(db));
    }
    // The test clock is static as well; left set, it would freeze the time for the tests that
    // follow.
    void TearDown() override {
        PlayerPrefs::Close();
        hearth::DateTime::ClearTestNow();
    }
    // Closing writes what is still unsaved and opening loads it from the file again, so values
    // read after this have been through the disk.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(db));
    }

    TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    std::string db = dir / "prefs.sqlite3";
};

}  // namespace

TEST_F(Prefs, ValuesSurviveCloseAndOpenAndListSortedByKey) {
    PlayerPrefs::SetInt("Coins", 1250);
    PlayerPrefs::SetInt("lastReward", -1);
    PlayerPrefs::SetInt("max", INT_MAX);
    PlayerPrefs::SetInt("min", INT_MIN);
    PlayerPrefs::SetString("lastRewardTime", "2024/02/29 12:34:56");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("digits", "123");  // text that looks like a number stays text
    PlayerPrefs::SetString("unicode", "caf\xC3\xA9 \xE2\x98\x95");
    Reopen();

    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 1250);
    // The fallback differs from the stored value, so a lost key cannot pass for a found one.
    EXPECT_EQ(PlayerPrefs::GetInt("lastReward", 7), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("max"), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("min"), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetString("lastRewardTime"), "2024/02/29 12:34:56");
    EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("digits"), "123");
    // No conversion takes place: text made of digits is not an int, and the fallback comes back.
    EXPECT_EQ(PlayerPrefs::GetInt("digits", -5), -5);
    EXPECT_EQ(PlayerPrefs::GetString("unicode"), "caf\xC3\xA9 \xE2\x98\x95");

    std::vector<std::string> keys;
    for (const auto& [key, value] : PlayerPrefs::All()) keys.push_back(key);
    // The order is by byte value, which puts the capital C before the lower-case letters.
    EXPECT_EQ(keys, (std::vector<std::string>{"Coins", "digits", "empty", "lastReward", "lastRewardTime",
                                              "max", "min", "unicode"}));
    EXPECT_EQ(std::get<int>(PlayerPrefs::All().front().second), 1250);
    // The write-ahead log mode is recorded in the file, so a separate connection sees it too. The
    // lock tests below depend on it, because readers can then go on while another connection holds
    // the write lock.
    EXPECT_EQ(QueryText(db, "PRAGMA journal_mode"), "wal");
}

TEST_F(Prefs, AValueReadAsTheOtherTypeGivesTheDefault) {
    PlayerPrefs::SetInt("n", 5);
    PlayerPrefs::SetString("s", "7");
    EXPECT_EQ(PlayerPrefs::GetString("n", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("s", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 9), 9);
    EXPECT_TRUE(PlayerPrefs::HasKey("n"));
    EXPECT_FALSE(PlayerPrefs::HasKey("missing"));

    PlayerPrefs::SetString("n", "now text");  // a write replaces the type too
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("n", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("n"), "now text");
}

TEST_F(Prefs, DeletesReachTheFileOnTheNextSave) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetString("c", "3");
    // Puts all three rows on disk first, so that the delete below has something to remove there.
    ASSERT_TRUE(PlayerPrefs::Save());

    PlayerPrefs::DeleteKey("a");
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("b"), 2);

    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::All().empty());
    Reopen();
    EXPECT_TRUE(PlayerPrefs::All().empty());
}

TEST_F(Prefs, KeysAndValuesWithSqlMetacharactersAreStoredLiterally) {
    // Each text serves as key and as value. The one with a zero byte needs its length given, and
    // the last one is empty, which is a valid key too.
    const std::vector<std::string> texts = {
        "it's",   "say \"hi\"",  "'); DROP TABLE prefs; --", "x' OR '1'='1",
        "%_*?[]", "back\\slash", "line\nbreak\ttab",         std::string("nul\0inside", 10),
        "",
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        PlayerPrefs::SetString(texts[i], texts[i]);
        // The prefix keeps the int keys apart from the text keys; without it the second write
        // would replace the first.
        PlayerPrefs::SetInt("int:" + texts[i], static_cast<int>(i));
    }
    Reopen();
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(PlayerPrefs::GetString(texts[i], "missing"), texts[i]) << i;
        EXPECT_EQ(PlayerPrefs::GetInt("int:" + texts[i], -1), static_cast<int>(i)) << i;
    }
    EXPECT_EQ(PlayerPrefs::All().size(), texts.size() * 2);
    // Nine texts under two keys each make 18 rows. The count also shows that the table survived
    // the text that tries to drop it.
    EXPECT_EQ(QueryText(db, "SELECT count(*) FROM prefs"), std::to_string(texts.size() * 2));
    // A quote inside an SQL string is written twice, so this looks for the plain key x' OR '1'='1.
    EXPECT_EQ(QueryText(db, "SELECT value FROM prefs WHERE key = 'x'' OR ''1''=''1'"), "x' OR '1'='1");
}

TEST_F(Prefs, AnUnreadableDatabaseIsMovedAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> spoil;
    };
    // The cases go from files that are no database at all to sound databases that hold something
    // else. The torn header keeps the 16 bytes by which SQLite knows its files and blanks what
    // follows; the last case has a table of the right name with the wrong columns.
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const std::string& p) { WriteBytes(p, std::string(3000, '\x5a') + "not a database"); }},
        {"an empty file", [](const std::string& p) { WriteBytes(p, ""); }},
        {"a torn header",
         [](const std::string& p) { WriteBytes(p, ReadBytes(p).substr(0, 16) + std::string(4096, '\0')); }},
        {"another program's tables",
         [](const std::string& p) {
             std::filesystem::remove(p);
             RunSql(p,
                    "CREATE TABLE scores (player TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);");
         }},
        {"a prefs table of another shape",
         [](const std::string& p) {
             std::filesystem::remove(p);
             RunSql(p, "CREATE TABLE prefs (name TEXT, amount INTEGER); PRAGMA user_version = 1;");
         }},
    };
    hearth::DateTime stamp;
    ASSERT_TRUE(hearth::DateTime::FromParts(2024, 3, 5, 14, 7, 9, stamp));
    // The name of the file moved aside contains the time, so the clock is fixed to make it
    // predictable.
    hearth::DateTime::SetTestNow(stamp);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first round uses the store from SetUp, later ones the fresh store the previous round
        // left behind. Closing before the spoiling makes sure the file is complete and no longer
        // in use.
        PlayerPrefs::SetInt("Coins", 40);
        PlayerPrefs::Close();
        c.spoil(db);
        // Kept to show that the bad file is moved with its bytes unchanged, so its content can
        // still be examined.
        const std::string spoiled = ReadBytes(db);
        Log::ClearCapture();

        EXPECT_TRUE(PlayerPrefs::Open(db));
        const std::string aside = db + ".corrupt-20240305-140709";
        EXPECT_TRUE(PlayerPrefs::All().empty());
        EXPECT_EQ(ReadBytes(aside), spoiled);
        // Must be an ASSERT, since back() on an empty list is undefined.
        ASSERT_FALSE(Log::Lines().empty());
        EXPECT_EQ(Log::Lines().back().level, hearth::LogLevel::Error);
        // The new name begins with the old path, so searching for the path alone would match it.
        // The space after it makes sure the original is named on its own.
        EXPECT_NE(Log::Lines().back().text.find(db + " "), std::string::npos) << Log::Lines().back().text;
        EXPECT_NE(Log::Lines().back().text.find(aside), std::string::npos) << Log::Lines().back().text;

        // The fresh store works.
        PlayerPrefs::SetInt("Coins", 12);
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 12);
        // The clock stands still, so a leftover file would take the name the next case expects.
        std::filesystem::remove(aside);
    }
}

TEST_F(Prefs, ASecondBadFileInTheSameSecondGetsItsOwnName) {
    hearth::DateTime stamp;
    ASSERT_TRUE(hearth::DateTime::FromParts(2024, 3, 5, 14, 7, 9, stamp));
    hearth::DateTime::SetTestNow(stamp);
    // Both rounds fall in the same second. The second bad file gets the suffix -2 and must not
    // overwrite the first.
    for (int i = 0; i < 2; ++i) {
        PlayerPrefs::Close();
        WriteBytes(db, "garbage " + std::to_string(i) + std::string(2000, '#'));
        EXPECT_TRUE(PlayerPrefs::Open(db));
    }
    EXPECT_EQ(ReadBytes(db + ".corrupt-20240305-140709").substr(0, 9), "garbage 0");
    EXPECT_EQ(ReadBytes(db + ".corrupt-20240305-140709-2").substr(0, 9), "garbage 1");
}

TEST_F(Prefs, AFailedSaveKeepsMemoryAndTheNextSaveWritesEverything) {
    PlayerPrefs::SetInt("Coins", 100);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("Coins", 250);
    PlayerPrefs::SetString("name", "Ada");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    // Holds the write lock from a second connection, so the save cannot commit until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Log::ClearCapture();
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(Log::Contains("saving to " + db + " failed"));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 250);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // No value is set again after the failure: the changes must still be marked as unsaved for
    // this save to write them.
    EXPECT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 250);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
}

TEST_F(Prefs, TamperedRowsOfUnusableTypesAreSkippedButStayOnDisk) {
    PlayerPrefs::SetInt("good", 1);
    PlayerPrefs::Close();
    // The first number does not fit an int, and the other two rows are neither whole numbers nor
    // text. They go in while the store is closed, so the next Open meets them.
    RunSql(db, "INSERT INTO prefs VALUES ('huge', 9000000000), ('real', 2.5), ('blob', x'00ff')");
    Log::ClearCapture();
    ASSERT_TRUE(PlayerPrefs::Open(db));
    EXPECT_EQ(PlayerPrefs::GetInt("good"), 1);
    for (const char* key : {"huge", "real", "blob"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_TRUE(Log::Contains(std::string("\"") + key + "\"")) << key;
    }
    // A few unusable rows do not make the file corrupt, so it must not be moved aside.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();

    // Saves a change to another key: the rows that were skipped on loading must come through it
    // untouched, with their types.
    PlayerPrefs::SetInt("good", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    EXPECT_EQ(QueryText(db, "SELECT value FROM prefs WHERE key = 'huge'"), "9000000000");
    EXPECT_EQ(QueryText(db, "SELECT typeof(value) FROM prefs WHERE key = 'real'"), "real");
    EXPECT_EQ(QueryText(db, "SELECT hex(value) FROM prefs WHERE key = 'blob'"), "00FF");
    EXPECT_EQ(QueryText(db, "SELECT value FROM prefs WHERE key = 'good'"), "2");
}

TEST_F(Prefs, ASaveWritesOnlyWhatChangedAndLeavesOtherWritersKeys) {
    PlayerPrefs::SetInt("Coins", 100);
    PlayerPrefs::SetInt("Item0", 5);
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::SetInt("gone too", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    // Another writer changes the file behind our back: its rows are not ours to undo.
    RunSql(db, "UPDATE prefs SET value = 9 WHERE key = 'Item0'; INSERT INTO prefs VALUES ('theirs', 'kept')");

    // The comparison is with the stored value, not with whether a setter was called.
    PlayerPrefs::SetInt("Coins", 100);  // the same value: nothing to write
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    PlayerPrefs::SetInt("Coins", 140);
    PlayerPrefs::DeleteKey("gone");
    PlayerPrefs::DeleteKey("gone too");  // two deletes in one commit
    EXPECT_TRUE(PlayerPrefs::HasUnsavedChanges());
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(QueryText(db, "SELECT value FROM prefs WHERE key = 'Coins'"), "140");
    // Memory still holds 5 for this key. Writing the whole store would put that back over the
    // other writer's 9; only changed keys may be written.
    EXPECT_EQ(QueryText(db, "SELECT value FROM prefs WHERE key = 'Item0'"), "9");
    EXPECT_EQ(QueryText(db, "SELECT value FROM prefs WHERE key = 'theirs'"), "kept");
    // The pattern matches both deleted keys, so each of the two deletes must have reached the
    // file.
    EXPECT_EQ(QueryText(db, "SELECT count(*) FROM prefs WHERE key LIKE 'gone%'"), "0");

    // A wipe is the one change that clears rows it never loaded.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("Coins", 1000);
    ASSERT_TRUE(PlayerPrefs::Save());
    // group_concat joins the keys of all rows, so the single name shows that the other writer's
    // row went with the wipe.
    EXPECT_EQ(QueryText(db, "SELECT group_concat(key) FROM prefs"), "Coins");
}

TEST_F(Prefs, WithFrameCommitsEveryChangeIsOnDiskWhenItsFrameEnds) {
    // In this mode Save returns true without writing, and the end of the frame commits all changes
    // together.
    PlayerPrefs::CommitAtFrameEnd(true);
    PlayerPrefs::SetInt("Coins", 412);
    EXPECT_TRUE(PlayerPrefs::Save());  // asks; the frame's end writes
    PlayerPrefs::SetInt("Item0", 3);
    EXPECT_TRUE(PlayerPrefs::Save());
    // The separate connection sees committed rows only, so 0 shows that neither Save has written
    // yet.
    EXPECT_EQ(QueryText(db, "SELECT count(*) FROM prefs"), "0");
    hearth::Engine::Frame(1.0 / 60.0);
    EXPECT_FALSE(PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(QueryText(db, "SELECT value FROM prefs WHERE key = 'Coins'"), "412");
    EXPECT_EQ(QueryText(db, "SELECT value FROM prefs WHERE key = 'Item0'"), "3");

    // No Save is called this time; the end of the frame picks the change up by itself.
    PlayerPrefs::DeleteKey("Item0");
    hearth::Engine::Frame(1.0 / 60.0);
    EXPECT_EQ(QueryText(db, "SELECT count(*) FROM prefs WHERE key = 'Item0'"), "0");
    // The mode is static too and has to be switched off for the tests that come after.
    PlayerPrefs::CommitAtFrameEnd(false);
    hearth::Engine::Reset();
}

TEST_F(Prefs, ASaveLockedByAnotherProgramLoadsAndRetriesUntilTheLockGoes) {
    // Closing puts 777 in the file, so there is something to load under the lock.
    PlayerPrefs::SetInt("Coins", 777);
    PlayerPrefs::Close();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    Log::ClearCapture();
    // The lock keeps writers out but not readers, so opening succeeds and loads the values. Only
    // saving is held up, and SaveProblem says why.
    EXPECT_TRUE(PlayerPrefs::Open(db));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 777);
    EXPECT_NE(PlayerPrefs::SaveProblem().find("locked by another program"), std::string::npos);
    PlayerPrefs::SetInt("Coins", 800);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(Log::Count("saving to"), 0) << "the lock was reported once, at open";

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // The waiting 800 is written without another set or open, which also clears the problem and
    // logs the recovery.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::SaveProblem(), "");
    EXPECT_TRUE(Log::Contains("works again"));
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 800);
}

// As root every file is writable, so the permission cases run in a child
// that drops to an unprivileged user first.
template <class F>
void AsUnprivilegedUser(F body) {
    // The child has its own copy of the test state, so failures noted there do not reach the
    // parent. Its exit status carries them back: 0 for passed, 1 for failed checks, 2 if the user
    // could not be changed.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit and skips destructors and exit handlers. A normal return
    // would delete the parent's temporary folder and go on to run the remaining tests twice.
    if (child == 0) {
        // The group goes first, because without root the process may no longer change it.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
        body();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal has no exit status of its own, so a crash counts as a failure
    // too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged part failed: " << status;
}

TEST_F(Prefs, ASaveThatCannotBeWrittenIsLoadedReadOnlyAndLeftAlone) {
    struct Case {
        const char* what;
        // The folder's mode matters as well as the file's, because SQLite creates its log files
        // next to the database.
        mode_t fileMode, folderMode;
        bool readable;
    };
    const Case cases[] = {
        {"a read-only file", 0444, 0777, true},
        {"a read-only folder", 0666, 0555, true},
        {"a file nobody may open", 0000, 0777, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::Close();
        // Each case starts from a new file, without a log left over from the one before.
        std::filesystem::remove_all(db + "-wal");
        std::filesystem::remove_all(db);
        ASSERT_TRUE(PlayerPrefs::Open(db));
        PlayerPrefs::SetInt("Coins", 777);
        PlayerPrefs::SetInt("TutorialPlayed", 1);
        // The store must be closed before the fork, since an SQLite connection may not be carried
        // into a child process. Closing also completes the file before its bytes are copied for
        // the comparison.
        PlayerPrefs::Close();
        const std::string before = ReadBytes(db);
        ::chmod(db.c_str(), c.fileMode);
        ::chmod(dir.path().c_str(), c.folderMode);

        AsUnprivilegedUser([&] {
            // Open returns false even when the values could be loaded: the result says whether the
            // file can be saved to. Where it cannot be read, the lookup gives the default.
            EXPECT_FALSE(PlayerPrefs::Open(db));
            EXPECT_EQ(PlayerPrefs::GetInt("Coins", -1), c.readable ? 777 : -1);
            EXPECT_NE(PlayerPrefs::SaveProblem(), "");
            // Setting a value still works in memory; only the save is refused.
            PlayerPrefs::SetInt("Coins", 5);
            EXPECT_FALSE(PlayerPrefs::Save());
            PlayerPrefs::Close();
        });
        ::chmod(dir.path().c_str(), 0700);
        ::chmod(db.c_str(), 0644);
        // The permissions are back by now, so the parent can read the file and the folder can be
        // removed later.
        EXPECT_EQ(ReadBytes(db), before) << "the save was changed";
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
    }
}

TEST_F(Prefs, APathThatCannotHoldADatabaseLeavesAMemoryOnlyStore) {
    PlayerPrefs::Close();
    // SQLite cannot open a folder as a database, which gives a path that fails for root as well.
    const std::string folder = dir / "taken";
    std::filesystem::create_directory(folder);
    Log::ClearCapture();

    EXPECT_FALSE(PlayerPrefs::Open(folder));
    EXPECT_TRUE(std::filesystem::is_directory(folder));  // not moved aside: nothing was wrong with a file
    EXPECT_TRUE(Log::Contains("cannot use " + folder));
    EXPECT_EQ(PlayerPrefs::SaveProblem(), "the save file could not be opened");
    PlayerPrefs::SetInt("Coins", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 3);
    // A file was asked for and could not be used, so Save reports failure. Without any Open, as in
    // the next test, there is nothing to write to and Save succeeds.
    EXPECT_FALSE(PlayerPrefs::Save());
}

TEST(PrefsWithoutFile, WorkInMemoryAndSaveQuietly) {
    PlayerPrefs::SetInt("a", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 4);
    EXPECT_TRUE(PlayerPrefs::Save());
    // Closing empties the memory as well, so nothing leaks into whatever uses the store next.
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
}
