/*
 * Exercises PrefsStore against real SQLite files in temporary folders. The usual pattern is to
 * write through one store, let its scope close it, and then open the folder again to see what
 * reached the disk. Other tests prepare the folder by hand, with damaged bytes, foreign tables,
 * stray journals or unusable paths, and check whether opening replaces, sets aside or refuses what
 * it finds. Create mode may repair a folder, while Existing mode must leave it as it was, so many
 * checks compare file bytes and folder listings from before and after.
 */
#include "platform/prefs/PrefsStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>
#include <ostream>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsTransaction.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using platform::LogCapture;
using platform::LogLevel;
using platform::PrefEntry;
using platform::PrefsStore;
using platform::PrefValue;

namespace {

// A file that cannot be opened reads as an empty string, so a comparison with expected non-empty
// content also fails when the file is missing.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates the file or replaces its whole content. The stream closes on return, so the bytes are in
// place before a store opens the file.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Runs the statements outside PrefsStore, creating the database file when there is none. The error
// text stays null on success, and sqlite3_free accepts null.
void RunSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Directory iteration has no defined order, so the names are sorted to make listings comparable.
std::vector<std::string> FolderNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(PrefsStore, TypedValuesSurviveReopen) {
  TempDir dir;
  // The explicit length keeps all three characters; built from the literal alone, the string would
  // end at the NUL and hold just "a".
  const std::string nul("a\0b", 3);
  const std::vector<PrefEntry> written = {
      {"int", 42},
      {"int.min", std::numeric_limits<int>::min()},
      {"int.max", std::numeric_limits<int>::max()},
      {"float", 1.25f},
      {"float.small", 1e-40f},  // denormal: must come back bit for bit
      {"float.whole", 3.0f},    // must stay a float, not turn into an int
      {"float.inf", -std::numeric_limits<float>::infinity()},
      {"string", std::string("caf\xc3\xa9 \"quoted\"\n")},
      {"string.empty", std::string()},
      {"string.nul", nul},
      {"", 7},                                        // the empty key is a key like any other
      {"'; DROP TABLE prefs; --", std::string("x")},  // keys are bound, never spliced
      {"key with\nnewline", 1},
  };
  {
    PrefsStore store(dir.path);
    EXPECT_EQ(store.path(), dir.path / "prefs.sqlite3");
    for (const PrefEntry& e : written) {
      // The setter is chosen by the variant's held type. decay_t strips the const reference from
      // v's type, without which none of the is_same tests would match and nothing would be
      // written.
      std::visit(
          [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) store.SetInt(e.key, v);
            if constexpr (std::is_same_v<T, float>) store.SetFloat(e.key, v);
            if constexpr (std::is_same_v<T, std::string>) store.SetString(e.key, v);
          },
          e.value);
    }
  }
  // The writing store has been closed by the end of its scope, so these reads come from the file
  // and not from state the writer kept.
  const PrefsStore store(dir.path);
  for (const PrefEntry& e : written) {
    SCOPED_TRACE("key \"" + e.key + "\"");
    ASSERT_TRUE(store.HasKey(e.key));
    if (const int* i = std::get_if<int>(&e.value)) {
      // The defaults used here differ from the written values, so a read that falls back to its
      // default cannot pass for a successful one.
      EXPECT_EQ(store.GetInt(e.key, -5), *i);
    }
    if (const float* f = std::get_if<float>(&e.value)) {
      const float read = store.GetFloat(e.key, -5.0f);
      // Comparing the bytes is stricter than ==, which treats 0.0 and -0.0 as equal.
      EXPECT_EQ(std::memcmp(&read, f, sizeof read), 0) << read << " vs " << *f;
    }
    if (const auto* s = std::get_if<std::string>(&e.value)) {
      EXPECT_EQ(store.GetString(e.key, "default"), *s);
    }
  }
  // Entries lists every key once, in bytewise key order, with the right type.
  std::vector<PrefEntry> expected = written;
  // std::string compares characters as unsigned bytes, so this sort gives the order expected from
  // Entries, with the empty key first.
  std::sort(expected.begin(), expected.end(),
            [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  const std::vector<PrefEntry> entries = store.Entries();
  ASSERT_EQ(entries.size(), expected.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].key, expected[i].key);
    // The variant index stands for the type: 3.0f has to come back in the float alternative even
    // though its value is whole.
    EXPECT_EQ(entries[i].value.index(), expected[i].value.index()) << entries[i].key;
  }
}

TEST(PrefsStore, AbsentKeyOrOtherTypeReadsTheDefault) {
  TempDir dir;
  PrefsStore store(dir.path);
  EXPECT_FALSE(store.HasKey("missing"));
  EXPECT_EQ(store.GetInt("missing", -1), -1);
  EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("missing", "none"), "none");
  EXPECT_TRUE(store.Entries().empty());

  store.SetInt("k", 5);
  EXPECT_TRUE(store.HasKey("k"));
  // The key exists but holds an int, and the getters do not convert between types, so the caller's
  // default comes back.
  EXPECT_EQ(store.GetFloat("k", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("k", "none"), "none");

  // Writing another type replaces value and type.
  store.SetString("k", "5");
  // The text "5" is not parsed as a number either, so the int getter gives -1.
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k", "none"), "5");
  store.SetFloat("k", 5.0f);
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k", "none"), "none");
  EXPECT_EQ(store.GetFloat("k", 0.0f), 5.0f);
  // Three writes under one key, each with a different type, leave a single row.
  EXPECT_EQ(store.Entries().size(), 1u);
}

TEST(PrefsStore, OverwriteDeleteKeyAndDeleteAll) {
  TempDir dir;
  PrefsStore store(dir.path);
  store.SetInt("b", 1);
  store.SetInt("b", 2);
  store.SetInt("a", 3);
  store.SetInt("c", 4);
  EXPECT_EQ(store.GetInt("b", 0), 2);

  store.DeleteKey("b");
  // Deleting a key that was never written is no error and leaves the other keys alone.
  store.DeleteKey("never-written");
  EXPECT_FALSE(store.HasKey("b"));
  ASSERT_EQ(store.Entries().size(), 2u);
  // Written as b, a, c, the remaining keys come back sorted.
  EXPECT_EQ(store.Entries()[0].key, "a");
  EXPECT_EQ(store.Entries()[1].key, "c");

  store.DeleteAll();
  EXPECT_TRUE(store.Entries().empty());
  store.SetInt("a", 9);  // still usable after emptying
  EXPECT_EQ(store.GetInt("a", 0), 9);
}

TEST(PrefsStore, NanIsRefusedAndLeavesTheOldValue) {
  TempDir dir;
  PrefsStore store(dir.path);
  store.SetFloat("f", 1.0f);
  // The refusal must come before the row is touched, so the 1.0 written earlier is still there
  // afterwards.
  EXPECT_THROW(store.SetFloat("f", std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
  EXPECT_EQ(store.GetFloat("f", 0.0f), 1.0f);
}

// A store file that cannot be read is kept for inspection under a new name, and the game
// goes on with a fresh store instead of failing to start.
struct Damage {
  const char* name;
  // Called with the path of a closed, filled store, which it may alter or replace.
  void (*apply)(const fs::path& store);
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const Damage& c, std::ostream* os) {
  *os << c.name;
}

class PrefsStoreUnreadable : public ::testing::TestWithParam<Damage> {};

// Fills a store, damages its file, then opens the folder twice: the first open must move the
// damaged file aside and start empty, the second must find the fresh store in order.
TEST_P(PrefsStoreUnreadable, IsMovedAsideWithAWarningAndAFreshStoreStarts) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.sqlite3";
  {
    PrefsStore store(dir.path);
    // 400 values of 100 characters make at least 40,000 bytes, well past the 16,384 that the
    // DamagedPage case requires.
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
  }
  GetParam().apply(file);
  // Read after the damage is applied, because the file set aside must match the damaged state, not
  // the good one before it.
  const std::string damagedBytes = ReadBytes(file);

  const fs::path aside = dir.path / "prefs.sqlite3.corrupt-1";
  {
    LogCapture log;
    PrefsStore store(dir.path);
    const std::vector<std::string> warnings = log.Lines(LogLevel::Warning);
    // Exactly one warning, and it has to name both the original path and the new one so the
    // player's old data can be found.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(file.string()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(aside.string()), std::string::npos) << warnings[0];
    EXPECT_TRUE(store.Entries().empty());
    store.SetInt("fresh", 1);
  }
  // Compared inside EXPECT_TRUE so that a failure prints the short message instead of the whole
  // binary content.
  EXPECT_TRUE(ReadBytes(aside) == damagedBytes) << "the moved file was changed";

  // The fresh store is a good one: it reopens quietly with its value.
  LogCapture log;
  const PrefsStore store(dir.path);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  EXPECT_EQ(store.GetInt("fresh", 0), 1);
}

// The cases cover a file that is no database, one with broken pages, an empty one, and valid
// databases whose tables differ from the store's own. All of them must be treated alike.
INSTANTIATE_TEST_SUITE_P(
    Damages, PrefsStoreUnreadable,
    ::testing::Values(
        Damage{"NotADatabase",
               [](const fs::path& f) { WriteBytes(f, "this is not a database, it is text\n"); }},
        Damage{"DamagedPage",
               [](const fs::path& f) {
                 std::string bytes = ReadBytes(f);
                 ASSERT_GT(bytes.size(), 4u * 4096u);
                 // Overwrites bytes 8192 to 16383, the third and fourth page at 4096 bytes each.
                 // The file header on the first page stays intact, so the file still looks like a
                 // database at its start.
                 std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 4 * 4096, '\xab');
                 WriteBytes(f, bytes);
               }},
        Damage{"ForeignTable",
               [](const fs::path& f) {
                 // The good store goes first, since CREATE TABLE would fail while its prefs table
                 // is still there.
                 fs::remove(f);
                 RunSql(f, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('x');");
               }},
        // What a creation killed at the wrong moment used to leave: never adopted.
        Damage{"EmptyFile", [](const fs::path& f) { WriteBytes(f, ""); }},
        Damage{"NoPrefsTable",
               [](const fs::path& f) {
                 fs::remove(f);
                 RunSql(f, "CREATE TABLE other (x); INSERT INTO other VALUES (1);");
               }},
        Damage{"ExtraColumn",
               [](const fs::path& f) {
                 // Key and value are as the store needs them; the third column alone makes the
                 // table foreign.
                 fs::remove(f);
                 RunSql(f, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value, owner TEXT);");
               }},
        Damage{"NoKeyConstraint",
               [](const fs::path& f) {
                 // Without a primary key the table could hold the same key twice, so the matching
                 // column names are not enough.
                 fs::remove(f);
                 RunSql(f, "CREATE TABLE prefs (key TEXT, value);");
               }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return info.param.name; });

TEST(PrefsStore, MovesAsideToTheFirstFreeNameTogetherWithItsJournal) {
  TempDir dir;
  // The first name is already taken, so the search for a free one must go on to corrupt-2 and
  // leave this older file untouched.
  WriteBytes(dir.path / "prefs.sqlite3.corrupt-1", "older damage");
  WriteBytes(dir.path / "prefs.sqlite3", "garbage");
  WriteBytes(dir.path / "prefs.sqlite3-wal", "stale journal");
  {
    LogCapture log;
    PrefsStore store(dir.path);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "prefs.sqlite3.corrupt-2"));
  }
  EXPECT_EQ(ReadBytes(dir.path / "prefs.sqlite3.corrupt-1"), "older damage");
  EXPECT_EQ(ReadBytes(dir.path / "prefs.sqlite3.corrupt-2"), "garbage");
  // The journal keeps its "-wal" ending after the new base name, which is where SQLite looks for
  // the journal of a database so named.
  EXPECT_EQ(ReadBytes(dir.path / "prefs.sqlite3.corrupt-2-wal"), "stale journal");
}

TEST(PrefsStore, ExistingModeNeitherCreatesNorRepairs) {
  TempDir dir;
  try {
    PrefsStore store(dir.path, PrefsStore::OpenMode::Existing);
    FAIL() << "opened a store that does not exist";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find((dir.path / "prefs.sqlite3").string()), std::string::npos)
        << e.what();
  }
  // The failed open must leave no trace, not even an empty database file, which SQLite would
  // create when allowed to.
  EXPECT_TRUE(FolderNames(dir.path).empty());

  WriteBytes(dir.path / "prefs.sqlite3", "garbage");
  EXPECT_THROW(PrefsStore(dir.path, PrefsStore::OpenMode::Existing), std::runtime_error);
  // The garbage that Create mode would rename stays under its own name here, and no second file
  // appears beside it.
  EXPECT_EQ(FolderNames(dir.path), std::vector<std::string>{"prefs.sqlite3"});
  EXPECT_EQ(ReadBytes(dir.path / "prefs.sqlite3"), "garbage");

  // A database without the store's table is no store either, and stays as it is.
  fs::remove(dir.path / "prefs.sqlite3");
  RunSql(dir.path / "prefs.sqlite3", "CREATE TABLE other (x);");
  EXPECT_THROW(PrefsStore(dir.path, PrefsStore::OpenMode::Existing), std::runtime_error);
  EXPECT_EQ(FolderNames(dir.path), std::vector<std::string>{"prefs.sqlite3"});
}

TEST(PrefsStore, CreatesAMissingFolderAndNamesAFolderItCannotUse) {
  TempDir dir;
  const fs::path nested = dir.path / "a" / "b";
  {
    PrefsStore store(nested);
    store.SetInt("k", 1);
  }
  EXPECT_TRUE(fs::exists(nested / "prefs.sqlite3"));

  WriteBytes(dir.path / "file", "x");
  // The first path is itself a regular file; the second lies beneath one, so its folder cannot be
  // created.
  for (const fs::path& bad : {dir.path / "file", dir.path / "file" / "sub"}) {
    try {
      PrefsStore store(bad);
      FAIL() << "opened a store in " << bad;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(bad.string()), std::string::npos) << e.what();
    }
  }
}

// A store whose file is damaged while its journal still holds committed writes (the game
// was killed, then the disk went bad): both go aside together and unchanged.
TEST(PrefsStore, AHotJournalGoesAsideUnchangedWithItsDamagedFile) {
  TempDir live;
  TempDir copy;
  {
    PrefsStore store(live.path);
    for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(100, 'v'));
  }
  {
    // SQLite normally folds the journal into the database and deletes it when the last connection
    // closes. The change and the copying therefore have to happen while this store is open.
    PrefsStore store(live.path);
    store.SetString("key0", "changed");
    // A copy taken while the store is open is what a kill leaves behind.
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal"})
      fs::copy_file(live.path / name, copy.path / name);
  }
  std::string bytes = ReadBytes(copy.path / "prefs.sqlite3");
  ASSERT_GT(bytes.size(), 8u * 4096u);
  // Damages bytes 20480 to 28671, the sixth and seventh page, in the copied main file only. The
  // size check above guarantees that the range lies inside the file.
  std::fill(bytes.begin() + 5 * 4096, bytes.begin() + 7 * 4096, '\xab');
  WriteBytes(copy.path / "prefs.sqlite3", bytes);
  const std::string journal = ReadBytes(copy.path / "prefs.sqlite3-wal");
  // A WAL file begins with a 32-byte header, so a larger one holds data beyond it and the test
  // does not run on an empty journal.
  ASSERT_GT(journal.size(), 32u);

  LogCapture log;
  { PrefsStore store(copy.path); }
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(ReadBytes(copy.path / "prefs.sqlite3.corrupt-1") == bytes);
  // Identical bytes show that the journal was neither replayed nor truncated while the damage was
  // being found.
  EXPECT_TRUE(ReadBytes(copy.path / "prefs.sqlite3.corrupt-1-wal") == journal);
}

// One way a path can be unusable, with the explanation the error must give for it.
struct UnusablePath {
  const char* name;
  // Makes the data folder's path unusable in one way; returns the path the error must name.
  fs::path (*make)(const fs::path& dataDir);
  const char* says;
};

void PrintTo(const UnusablePath& c, std::ostream* os) {
  *os << c.name;
}

class PrefsStoreUnusablePath : public ::testing::TestWithParam<UnusablePath> {};

// Neither mode may take such a path for "no store" or adopt it; each says what to do.
TEST_P(PrefsStoreUnusablePath, FailsInBothModesWithThePathAndWhatToDo) {
  TempDir root;
  // The folder is not created here: each case decides what stands at this path.
  const fs::path dataDir = root.path / "data";
  const fs::path named = GetParam().make(dataDir);
  const std::vector<std::string> before = FolderNames(root.path);
  // Both modes run on the same path without a reset in between, which works because a refused open
  // may not change anything.
  for (const auto mode : {PrefsStore::OpenMode::Create, PrefsStore::OpenMode::Existing}) {
    try {
      PrefsStore store(dataDir, mode);
      FAIL() << "opened a store in " << dataDir;
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      // The quotes make the whole path match, so naming just the data folder does not pass when
      // the store inside it is at fault.
      EXPECT_NE(what.find("\"" + named.string() + "\""), std::string::npos) << what;
      EXPECT_NE(what.find(GetParam().says), std::string::npos) << what;
      EXPECT_NE(what.find("choose another data folder"), std::string::npos) << what;
    }
    // Exists throws here because answering false would present an unusable path as a folder that
    // merely has no store yet.
    EXPECT_THROW(PrefsStore::Exists(dataDir), std::runtime_error);
  }
  EXPECT_EQ(FolderNames(root.path), before);
}

INSTANTIATE_TEST_SUITE_P(Paths, PrefsStoreUnusablePath,
                         ::testing::Values(UnusablePath{"DataFolderIsAFile",
                                                        [](const fs::path& d) {
                                                          WriteBytes(d, "a file");
                                                          return d;
                                                        },
                                                        "is a file, not a folder"},
                                           UnusablePath{"StoreIsAFolder",
                                                        [](const fs::path& d) {
                                                          // create_directories also makes the data folder
                                                          // above it, so the folder is fine and only the
                                                          // store's own name is occupied.
                                                          fs::create_directories(d /
                                                                                 "prefs.sqlite3");
                                                          return d / "prefs.sqlite3";
                                                        },
                                                        "is a folder, not a file"}),
                         [](const ::testing::TestParamInfo<UnusablePath>& info) {
                           return info.param.name;
                         });

// A read-only store would open read-only and fail at the first write during play: the game
// refuses it at once, while reading it (the dump) still works.
TEST(PrefsStore, AReadOnlyStoreIsRefusedForPlayButCanBeRead) {
  TempDir dir;
  const fs::path file = dir.path / "prefs.sqlite3";
  { PrefsStore(dir.path).SetInt("level", 3); }
  // Only the write bits are removed, so the file stays readable for the Existing open further
  // down.
  fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  const std::string bytes = ReadBytes(file);
  try {
    PrefsStore store(dir.path);
    FAIL() << "a read-only store was opened for writing";
  } catch (const std::runtime_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(file.string()), std::string::npos) << what;
    EXPECT_NE(what.find("is read-only: make it writable"), std::string::npos) << what;
  }
  const PrefsStore reader(dir.path, PrefsStore::OpenMode::Existing);
  EXPECT_EQ(reader.GetInt("level", 0), 3);
  // Reading through Existing mode must not alter the file.
  EXPECT_TRUE(ReadBytes(file) == bytes);
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

// A creation killed before it linked its store into place leaves only its temporary files;
// the next open removes them when their process is gone, and starts a whole store.
TEST(PrefsStore, CreationLeavesNoHalfStoreAndCleansUpAfterAKilledOne) {
  TempDir dir;
  // Yields the id of a process that has ended. The child leaves through _exit so it runs none of
  // the test runner's exit handlers, and waitpid reaps it because a zombie would still occupy its
  // id.
  const pid_t gone = [] {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
  }();
  // Temporary names end in the id of the process that made them, which is how leftovers of an
  // ended process are told from those of a running one.
  const std::string dead = "prefs.sqlite3.new-" + std::to_string(gone);
  const std::string alive = "prefs.sqlite3.new-1";  // init never ends
  for (const std::string& name : {dead, dead + "-journal", alive})
    WriteBytes(dir.path / name, "half built");
  {
    LogCapture log;
    PrefsStore store(dir.path);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    store.SetInt("k", 1);
  }
  // Both files of the ended process are gone, the journal included, while the one belonging to
  // process 1 stays because its creator may still be at work.
  EXPECT_EQ(FolderNames(dir.path), (std::vector<std::string>{"prefs.sqlite3", alive}));
  // The new file was born with its table and journal mode: the strict reader takes it.
  const PrefsStore reader(dir.path, PrefsStore::OpenMode::Existing);
  EXPECT_EQ(reader.GetInt("k", 0), 1);
}

TEST(PrefsStore, ATransactionLandsWholeOnCommitAndNotAtAllWithout) {
  TempDir dir;
  {
    PrefsStore store(dir.path);
    {
      platform::PrefsTransaction writes(store);
      store.SetInt("a", 1);
      store.SetString("b", "x");
      writes.Commit();
    }
    try {
      // The NaN throws before Commit is reached, so leaving the scope undoes the change of "a" to
      // 2 made just before, and it reads 1 again.
      platform::PrefsTransaction writes(store);
      store.SetInt("a", 2);
      store.SetFloat("c", std::numeric_limits<float>::quiet_NaN());  // throws
      writes.Commit();
    } catch (const std::invalid_argument&) {
    }
    // Unwinding must also end the transaction; otherwise the next one would be refused as nested.
    EXPECT_FALSE(store.InTransaction());
    EXPECT_EQ(store.GetInt("a", 0), 1);
    {
      platform::PrefsTransaction writes(store);
      store.SetInt("d", 4);
      // A second transaction on the same store is a programming error, reported as logic_error
      // rather than as a runtime failure.
      EXPECT_THROW(platform::PrefsTransaction nested(store), std::logic_error);
    }  // no commit: rolled back
  }
  // Reopening shows that the committed pair reached the file and that the uncommitted "d" did not.
  const PrefsStore store(dir.path);
  EXPECT_EQ(store.GetInt("a", 0), 1);
  EXPECT_EQ(store.GetString("b", ""), "x");
  EXPECT_FALSE(store.HasKey("d"));
}

// Rows a hand-edited file may hold: the strict list refuses them, the row list names them.
TEST(PrefsStore, RowsNameWhatAHandEditedRowHolds) {
  TempDir dir;
  // Table and journal mode match what the store creates itself, so the file is accepted and only
  // its rows are unusual.
  RunSql(dir.path / "prefs.sqlite3",
         "PRAGMA journal_mode=WAL; CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
         "INSERT INTO prefs VALUES ('big', 9999999999), ('blob', x'0102'), ('none', NULL),"
         "('ok', 5);");
  const PrefsStore store(dir.path);
  // A single row that fits none of the three types makes the strict list throw as a whole, even
  // though "ok" is readable.
  EXPECT_THROW(store.Entries(), std::runtime_error);
  const std::vector<platform::PrefRow> rows = store.Rows();
  ASSERT_EQ(rows.size(), 4u);
  // Rows come in key order: big, blob, none, ok. The first exceeds the largest 32-bit int,
  // 2147483647, so it is described in words instead of being cut down to fit.
  EXPECT_EQ(rows[0].storedAs, "the integer 9999999999, beyond 32 bits");
  EXPECT_EQ(rows[1].storedAs, "a blob of 2 bytes");
  EXPECT_EQ(rows[2].storedAs, "NULL");
  EXPECT_FALSE(rows[0].value || rows[1].value || rows[2].value);
  ASSERT_TRUE(rows[3].value);
  EXPECT_EQ(std::get<int>(*rows[3].value), 5);
  EXPECT_EQ(store.GetInt("big", -1), -1);  // the game reads its default
}

// A journal whose store file was deleted by hand would replay old rows into a new store.
TEST(PrefsStore, AJournalWithoutItsStoreIsSetAsideNotReplayed) {
  TempDir live;
  TempDir orphan;
  {
    PrefsStore store(live.path);
    store.SetString("old", "row");
    // The journal is copied while the store is open, before closing can remove it. The orphan
    // folder gets no main file.
    fs::copy_file(live.path / "prefs.sqlite3-wal", orphan.path / "prefs.sqlite3-wal");
  }
  const std::string journal = ReadBytes(orphan.path / "prefs.sqlite3-wal");
  ASSERT_GT(journal.size(), 32u);
  LogCapture log;
  {
    const PrefsStore store(orphan.path);
    // If the journal had been replayed into the new store, the key written in the live folder
    // would appear here.
    EXPECT_FALSE(store.HasKey("old"));
  }
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "prefs.sqlite3.orphan-1-wal"));
  EXPECT_TRUE(ReadBytes(orphan.path / "prefs.sqlite3.orphan-1-wal") == journal);
  // The listing is taken after the store has closed, so the new store's own journal is not
  // expected in it.
  EXPECT_EQ(FolderNames(orphan.path),
            (std::vector<std::string>{"prefs.sqlite3", "prefs.sqlite3.orphan-1-wal"}));
}
