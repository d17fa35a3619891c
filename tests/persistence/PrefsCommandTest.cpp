#include "app/PrefsCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using platform::PrefsStore;

namespace {

// Captures what a command writes to stderr.
class StderrCapture {
 public:
  StderrCapture() : old_(std::cerr.rdbuf(buffer_.rdbuf())) {}
  ~StderrCapture() { std::cerr.rdbuf(old_); }
  std::string text() const { return buffer_.str(); }

 private:
  std::ostringstream buffer_;
  std::streambuf* old_;
};

std::vector<std::string> FolderNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Dump(const fs::path& dir) {
  std::ostringstream out;
  EXPECT_EQ(RunPrefsDump(dir, out), 0);
  return out.str();
}

}  // namespace

TEST(PrefsCommand, DumpPrintsEveryEntrySortedWithItsType) {
  TempDir dir;
  {
    PrefsStore store(dir.path);
    store.SetString("name", "say \"hi\"\n\tback\\slash");
    store.SetFloat("float.whole", 3.0f);
    store.SetFloat("float.part", -0.1f);
    store.SetFloat("float.tiny", 1.5e-7f);
    store.SetInt("count", -12);
    store.SetString("odd\nkey", "");
  }
  EXPECT_EQ(Dump(dir.path),
            "count = -12\n"
            "float.part = -0.1\n"
            "float.tiny = 1.5e-07\n"
            "float.whole = 3.0\n"
            "name = \"say \\\"hi\\\"\\n\\tback\\\\slash\"\n"
            "odd\\nkey = \"\"\n");
  // Dumping leaves the folder as it found it (no journal files behind).
  EXPECT_EQ(FolderNames(dir.path), std::vector<std::string>{"prefs.sqlite3"});
}

TEST(PrefsCommand, DumpOfAMissingOrEmptyStorePrintsNothingAndCreatesNothing) {
  TempDir dir;
  const fs::path absent = dir.path / "absent";
  EXPECT_EQ(Dump(absent), "");
  EXPECT_FALSE(fs::exists(absent));
  EXPECT_EQ(Dump(dir.path), "");
  EXPECT_TRUE(FolderNames(dir.path).empty());

  { PrefsStore store(dir.path); }
  EXPECT_EQ(Dump(dir.path), "");
  EXPECT_EQ(FolderNames(dir.path), std::vector<std::string>{"prefs.sqlite3"});
}

TEST(PrefsCommand, DumpOfAnUnreadableStoreFailsAndLeavesItAlone) {
  TempDir dir;
  std::ofstream(dir.path / "prefs.sqlite3") << "garbage";
  StderrCapture err;
  std::ostringstream out;
  EXPECT_EQ(RunPrefsDump(dir.path, out), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.text().find((dir.path / "prefs.sqlite3").string()), std::string::npos)
      << err.text();
  EXPECT_EQ(FolderNames(dir.path), std::vector<std::string>{"prefs.sqlite3"});
}

TEST(PrefsCommand, ResetListsWhatItRemovesThenEmptiesTheStore) {
  TempDir dir;
  {
    PrefsStore store(dir.path);
    store.SetInt("b", 2);
    store.SetString("a", "x");
  }
  std::ostringstream out;
  EXPECT_EQ(RunPrefsReset(dir.path, out), 0);
  EXPECT_EQ(out.str(), "removing a = \"x\"\nremoving b = 2\n");
  EXPECT_EQ(Dump(dir.path), "");

  std::ostringstream again;
  EXPECT_EQ(RunPrefsReset(dir.path, again), 0);
  EXPECT_EQ(again.str(), "nothing to remove\n");
}

TEST(PrefsCommand, ResetOfAMissingStoreCreatesNothing) {
  TempDir dir;
  const fs::path absent = dir.path / "absent";
  std::ostringstream out;
  EXPECT_EQ(RunPrefsReset(absent, out), 0);
  EXPECT_EQ(out.str(), "nothing to remove\n");
  EXPECT_FALSE(fs::exists(absent));
}
