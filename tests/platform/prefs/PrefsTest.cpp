/*
 * Checks the process-wide preference facade against real SQLite files in a temporary folder. Its
 * calls go through one shared store, so a test has to open it before use, and the fixture closes
 * it afterwards to keep state from leaking into the next test. Persistence is proved by closing
 * and reopening the same folder. The last test also goes around the facade, using raw SQL to plant
 * unreadable rows and to inspect what became of them.
 */
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "support/SqlExec.h"
#include "support/TempDir.h"

using platform::Prefs;

class PrefsFacade : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so the store is closed while its folder still
  // exists. Tests that already closed it make this a second Close, which must be harmless.
  void TearDown() override { Prefs::Close(); }
  TempDir dir;
};

TEST_F(PrefsFacade, EveryUseWhileClosedThrows) {
  Prefs::Close();
  EXPECT_FALSE(Prefs::IsOpen());
  const std::vector<std::function<void()>> uses = {
      [] { Prefs::Store(); },
      [] { Prefs::GetInt("k", 0); },
      [] { Prefs::SetInt("k", 0); },
      [] { Prefs::GetFloat("k", 0); },
      [] { Prefs::SetFloat("k", 0); },
      [] { Prefs::GetString("k", ""); },
      [] { Prefs::SetString("k", ""); },
      [] { Prefs::HasKey("k"); },
      [] { Prefs::DeleteKey("k"); },
      [] { Prefs::DeleteAll(); },
  };
  for (size_t i = 0; i < uses.size(); ++i) {
    try {
      uses[i]();
      // Records the failure without leaving the loop, so one silent call does not hide the others.
      ADD_FAILURE() << "use " << i << " did not throw";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "preference store is not open") << "use " << i;
    }
  }
}

TEST_F(PrefsFacade, OpenWritesThroughAndCloseKeepsTheValues) {
  Prefs::Open(dir.path);
  ASSERT_TRUE(Prefs::IsOpen());
  Prefs::SetInt("i", 3);
  Prefs::SetFloat("f", 0.5f);
  Prefs::SetString("s", "text");
  EXPECT_EQ(Prefs::Store().Entries().size(), 3u);
  Prefs::Close();
  EXPECT_FALSE(Prefs::IsOpen());

  Prefs::Open(dir.path);
  // The fallbacks differ from the stored values, so a lost entry cannot pass as a kept one.
  EXPECT_EQ(Prefs::GetInt("i", 0), 3);
  EXPECT_EQ(Prefs::GetFloat("f", 0), 0.5f);
  EXPECT_EQ(Prefs::GetString("s", ""), "text");
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("i"));
}

TEST_F(PrefsFacade, AFailedOpenKeepsTheStoreInUse) {
  Prefs::Open(dir.path);
  Prefs::SetInt("k", 1);
  // A regular file stands where Open needs a folder, which makes the second Open fail.
  std::ofstream(dir.path / "not-a-folder") << "x";
  EXPECT_THROW(Prefs::Open(dir.path / "not-a-folder"), std::runtime_error);
  ASSERT_TRUE(Prefs::IsOpen());
  EXPECT_EQ(Prefs::GetInt("k", 0), 1);
}

// Rows of a type the game never writes, put in a real store with its CHECK switched off: the
// file is sound, so the good rows stay and are used, and the bad ones are kept apart in the
// same file, named in a warning, and counted by the tools.
TEST_F(PrefsFacade, OpenSetsAsideRowsOfAWrongTypeAndKeepsTheRest) {
  {
    platform::PrefsStore store(dir.path);
    store.SetInt("Release2_MaxFinishedLevel", 4);
    store.SetString("name", "kept");
  }
  // The block above has ended, so its store is gone before this writes to the file. 9999999999
  // exceeds 2147483647, the largest 32-bit int.
  testsupport::ExecSql(dir.path / "prefs.sqlite3",
                       "PRAGMA ignore_check_constraints=1;"
                       "INSERT INTO prefs VALUES ('blob', x'0102'), ('big', 9999999999);");
  // Capturing must begin before Open, which logs the warnings checked below.
  platform::LogCapture log;
  Prefs::Open(dir.path);
  EXPECT_EQ(Prefs::GetInt("Release2_MaxFinishedLevel", -1), 4);
  EXPECT_EQ(Prefs::GetString("name", ""), "kept");
  EXPECT_FALSE(Prefs::HasKey("blob"));
  EXPECT_FALSE(Prefs::HasKey("big"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning,
                           "2 rows the game cannot read set aside in its table prefs_set_aside"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "\"blob\" (a blob of 2 bytes)"));
  EXPECT_EQ(Prefs::Store().SetAsideCount(), 2u);
  Prefs::Close();
  for (const auto& entry : std::filesystem::directory_iterator(dir.path))
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
        << entry.path();

  // The set-aside rows keep their bytes; a second open finds nothing more to set aside.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT hex(value) FROM prefs_set_aside WHERE key = 'blob'", -1,
                               &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "0102");
  // Finalizing frees the column text, so the comparison comes first; closing needs the statement
  // finalized.
  sqlite3_finalize(st);
  sqlite3_close(db);
  platform::LogCapture again;
  Prefs::Open(dir.path);
  EXPECT_EQ(again.Count(platform::LogLevel::Warning), 0u);
  // Still 2 although this open set nothing aside: the count covers rows kept from earlier opens.
  EXPECT_EQ(Prefs::Store().SetAsideCount(), 2u);
}
