/*
 * Runs the dump and reset commands on preference folders in every state from absent to damaged,
 * checking the exit status, the two output streams and what is left on disk. Healthy stores are
 * filled through PrefsStore and closed again before a command opens them; contents its setters do
 * not produce are made with raw SQL or plain files. Both commands take a folder and an output
 * stream and return a status, so RunTool can drive either one. Entries go to the given stream,
 * while complaints go to std::cerr, which the tests redirect.
 */
#include "app/PrefsCommand.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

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
  // rdbuf installs the new buffer and returns the previous one. Members are initialised in
  // declaration order, so buffer_ must stay declared before old_.
  StderrCapture() : old_(std::cerr.rdbuf(buffer_.rdbuf())) {}
  // Without this, std::cerr would keep pointing at a buffer that is about to be destroyed.
  ~StderrCapture() { std::cerr.rdbuf(old_); }
  std::string text() const { return buffer_.str(); }

 private:
  std::ostringstream buffer_;
  std::streambuf* old_;
};

// Directory iteration has no specified order, so the names are sorted to compare equal from run to
// run.
std::vector<std::string> FolderNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// For dumps that must succeed; those expected to fail call RunPrefsDump or RunTool and check the
// status themselves.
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
  // A whole float keeps its ".0", which tells 3.0 from an integer 3. Quotes, backslashes, tabs and
  // line breaks are escaped, in keys too, so each entry stays on one line.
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

// Covers three kinds of nothing: no folder, a folder without a store, and a store without entries.
// Only the last has a file, and it was there before the dump.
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
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the dump reads it.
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
  // The entries were stored as b, then a, but are listed by key.
  EXPECT_EQ(out.str(), "removing a = \"x\"\nremoving b = 2\n");
  EXPECT_EQ(Dump(dir.path), "");

  std::ostringstream again;
  // Having nothing to remove is a success, so a reset can be repeated.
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

namespace {

// sqlite3_open creates a missing file, so this can also build a store from scratch.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// The capture lasts only for this call; its text is copied into the result before std::cerr gets
// its own buffer back.
ToolRun RunTool(int (*tool)(const fs::path&, std::ostream&), const fs::path& dir) {
  StderrCapture err;
  std::ostringstream out;
  const int status = tool(dir, out);
  return {status, out.str(), err.text()};
}

}  // namespace

// A path that cannot hold a store is never "no store" nor "nothing to remove", and both
// tools leave it as it is.
TEST(PrefsCommand, APathThatCannotHoldAStoreFailsBothToolsAndStaysAsItIs) {
  TempDir root;
  const fs::path fileAsFolder = root.path / "file";
  std::ofstream(fileAsFolder) << "x";
  const fs::path storeAsFolder = root.path / "data";
  fs::create_directories(storeAsFolder / "prefs.sqlite3");
  const std::vector<std::string> before = FolderNames(root.path);
  // In the first case the data folder is itself a plain file; in the second the folder is fine but
  // a directory sits where the store file belongs.
  for (const fs::path& dir : {fileAsFolder, storeAsFolder}) {
    for (auto tool : {&RunPrefsDump, &RunPrefsReset}) {
      const ToolRun run = RunTool(tool, dir);
      EXPECT_EQ(run.status, 1) << dir;
      EXPECT_EQ(run.out, "") << dir;
      EXPECT_NE(run.err.find(dir.string()), std::string::npos) << run.err;
      EXPECT_NE(run.err.find("choose another data folder"), std::string::npos) << run.err;
    }
  }
  EXPECT_EQ(FolderNames(root.path), before);
  EXPECT_TRUE(fs::is_directory(storeAsFolder / "prefs.sqlite3"));
}

// Rows the game never writes: the dump shows the rest and fails naming them, the reset
// removes them with everything else, so a hand-edited store can always be repaired.
TEST(PrefsCommand, ResetRemovesRowsWhateverTheyHoldAndDumpNamesThem) {
  TempDir dir;
  // The value column has no declared type, so SQLite keeps the large integer and the blob as they
  // are given.
  RunSql(dir.path / "prefs.sqlite3",
         "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
         "INSERT INTO prefs VALUES ('big', 9999999999), ('blob', x'0102'), ('ok', 5);");
  const ToolRun dump = RunTool(&RunPrefsDump, dir.path);
  EXPECT_EQ(dump.status, 1);
  // The readable row is still printed although the status is 1, so the bad rows do not hide the
  // good one.
  EXPECT_EQ(dump.out, "ok = 5\n");
  EXPECT_NE(dump.err.find("big holds the integer 9999999999, beyond 32 bits"), std::string::npos)
      << dump.err;
  EXPECT_NE(dump.err.find("blob holds a blob of 2 bytes"), std::string::npos) << dump.err;

  const ToolRun reset = RunTool(&RunPrefsReset, dir.path);
  EXPECT_EQ(reset.status, 0) << reset.err;
  EXPECT_EQ(reset.out,
            "removing big holds the integer 9999999999, beyond 32 bits\n"
            "removing blob holds a blob of 2 bytes\n"
            "removing ok = 5\n");
  EXPECT_EQ(Dump(dir.path), "");
}

TEST(PrefsCommand, DumpOfAnEmptyStoreFileFailsAndSaysWhatMendsIt) {
  TempDir dir;
  // Opening the stream creates a file of zero bytes. SQLite on its own would accept that as an
  // empty database, so the failure expected here is the command's own decision.
  std::ofstream(dir.path / "prefs.sqlite3").flush();
  const ToolRun dump = RunTool(&RunPrefsDump, dir.path);
  EXPECT_EQ(dump.status, 1);
  EXPECT_NE(dump.err.find("the file is empty"), std::string::npos) << dump.err;
  EXPECT_NE(dump.err.find("peloton prefs reset"), std::string::npos) << dump.err;
  EXPECT_EQ(fs::file_size(dir.path / "prefs.sqlite3"), 0u);

  const ToolRun reset = RunTool(&RunPrefsReset, dir.path);
  EXPECT_EQ(reset.status, 0) << reset.err;
  EXPECT_EQ(reset.out, "nothing to remove\n");
  // The reset keeps the empty file under a new name instead of deleting it, and the dump that
  // follows succeeds.
  EXPECT_TRUE(fs::exists(dir.path / "prefs.sqlite3.corrupt-1"));
  EXPECT_EQ(Dump(dir.path), "");
}

TEST(PrefsCommand, ResetOfAReadOnlyStoreSaysWhyAndLeavesItWhileDumpReadsIt) {
  TempDir dir;
  { PrefsStore(dir.path).SetInt("k", 1); }
  const fs::path file = dir.path / "prefs.sqlite3";
  // Takes the write permission from everyone but leaves reading allowed, which is all the dump
  // needs.
  fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const ToolRun reset = RunTool(&RunPrefsReset, dir.path);
  EXPECT_EQ(reset.status, 1);
  EXPECT_EQ(reset.out, "");
  EXPECT_NE(reset.err.find("is read-only: make it writable"), std::string::npos) << reset.err;
  EXPECT_EQ(Dump(dir.path), "k = 1\n");
  // Gives the owner write permission back, so the file is not left read-only for the folder's
  // clean-up.
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

// A mistyped --data-dir does not pass for an empty store: the dump says there is none there.
TEST(PrefsCommand, DumpOfAFolderThatDoesNotExistSaysThereIsNoStore) {
  TempDir dir;
  const fs::path typo = dir.path / "typo";
  StderrCapture err;
  std::ostringstream out;
  // The status is still 0 and the output stream stays empty; the notice goes to std::cerr, apart
  // from the entries a caller may be collecting.
  EXPECT_EQ(RunPrefsDump(typo, out), 0);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.text().find("there is no store at \"" + typo.string() +
                            "\": the folder does not exist (check --data-dir)"),
            std::string::npos)
      << err.text();
  EXPECT_FALSE(fs::exists(typo));
}
