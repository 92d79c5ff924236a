/*
 * Runs LocalDatabase against a real SQLite file in a temporary folder: batches commit or fail as a
 * whole, rows outlast closing, and bound values are kept apart from the SQL.
 */
#include <gtest/gtest.h>

#include "TempDir.hpp"
#include "engine/platform/LocalDatabase.hpp"

using hearth::LocalDatabase;

namespace {

// IF NOT EXISTS lets the same schema be passed when an existing file is opened again, with its
// rows kept.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS notes (id INTEGER PRIMARY KEY, body TEXT NOT NULL)";

}  // namespace

// A failing statement undoes the whole batch, and the file keeps what was committed.
TEST(LocalDatabase, ABatchIsAllOrNothingAndSurvivesAReopen) {
    TempDir dir;
    LocalDatabase db;
    ASSERT_TRUE(db.Open(dir / "notes.sqlite3", kSchema));
    ASSERT_TRUE(db.Execute("INSERT INTO notes (id, body) VALUES (?, ?)", {int64_t{1}, std::string("first")}));
    // The second insert repeats primary key 1, so the valid row 2 before it must go too.
    EXPECT_FALSE(
        db.Execute({{"INSERT INTO notes (id, body) VALUES (?, ?)", {int64_t{2}, std::string("second")}},
                    {"INSERT INTO notes (id, body) VALUES (?, ?)", {int64_t{1}, std::string("clash")}}}));
    db.Close();
    EXPECT_FALSE(db.Execute("DELETE FROM notes"));

    ASSERT_TRUE(db.Open(dir / "notes.sqlite3", kSchema));
    auto rows = db.Query("SELECT id, body FROM notes ORDER BY id");
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1u);
    // std::get throws if the column came back as another type, so this checks the type as well.
    EXPECT_EQ(std::get<int64_t>((*rows)[0][0]), 1);
    EXPECT_EQ(std::get<std::string>((*rows)[0][1]), "first");
}

// Text that looks like SQL is stored as text.
TEST(LocalDatabase, ParametersAreDataNotStatements) {
    TempDir dir;
    LocalDatabase db;
    ASSERT_TRUE(db.Open(dir / "notes.sqlite3", kSchema));
    // Pasted into the statement, this text would close the string and drop the table.
    const std::string sly = "x'); DROP TABLE notes; --";
    ASSERT_TRUE(db.Execute("INSERT INTO notes (id, body) VALUES (?, ?)", {int64_t{7}, sly}));
    auto rows = db.Query("SELECT body FROM notes WHERE body = ?", {sly});
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(std::get<std::string>((*rows)[0][0]), sly);
}
