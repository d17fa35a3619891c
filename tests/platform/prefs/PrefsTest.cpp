/*
 * Checks static preference calls against a folder on disk. Calls made while closed must throw,
 * values must survive a close and reopen, and a failed open must leave the current store usable.
 * The open store is shared static state, so the fixture closes it after each test.
 */
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/TempDir.h"

using platform::Prefs;

class PrefsFacade : public ::testing::Test {
 protected:
  // Runs before dir is destroyed, and also after tests that closed the store themselves, so a
  // repeated Close must be harmless.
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
      ADD_FAILURE() << "use " << i << " did not throw";
    } catch (const std::logic_error& e) {
      // The index names the failing call, since the loop carries on after a mismatch.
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

  // The defaults passed below differ from the stored values, so a lost value fails the test.
  Prefs::Open(dir.path);
  EXPECT_EQ(Prefs::GetInt("i", 0), 3);
  EXPECT_EQ(Prefs::GetFloat("f", 0), 0.5f);
  EXPECT_EQ(Prefs::GetString("s", ""), "text");
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("i"));
}

TEST_F(PrefsFacade, AFailedOpenKeepsTheStoreInUse) {
  Prefs::Open(dir.path);
  Prefs::SetInt("k", 1);
  // The temporary stream closes with this statement, leaving a plain file where Open needs a
  // folder.
  std::ofstream(dir.path / "not-a-folder") << "x";
  EXPECT_THROW(Prefs::Open(dir.path / "not-a-folder"), std::runtime_error);
  ASSERT_TRUE(Prefs::IsOpen());
  EXPECT_EQ(Prefs::GetInt("k", 0), 1);
}
