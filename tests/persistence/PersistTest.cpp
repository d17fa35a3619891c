/*
 * Plays levels through Persist against a real preferences store in a temporary folder and checks
 * both the values read back and the keys stored. Each fixture test begins with the static progress
 * state reset and a store open; a play is StartLevel followed by a win, a loss or an exit. The
 * open level lives in static state while progress lives in the store, so a test can close or
 * replace one and keep the other, as a restart does. Later tests plant out-of-range numbers
 * through Prefs, or make SQLite refuse one key, to pin down the range checks and the
 * all-or-nothing writes. MoneyTotal shares the store but keeps a key of its own.
 */
#include "persistence/Persist.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <variant>

#include "persistence/MoneyTotal.h"
#include "persistence/StoredInt.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "support/TempDir.h"

using platform::Prefs;
using Tolvane::Persistence::LevelValue;
using Tolvane::Persistence::LevelValues;
using Tolvane::Persistence::LevelValueSetType;
using Tolvane::Persistence::Persist;

namespace Tolvane::Persistence {
// Passes any LevelEndType on to EndLevel, which WinLevel, LoseLevel and ExitLevel give a caller no
// way to choose. The misuse test needs it to hand over a value outside the known ones.
struct PersistTestAccess {
  static void EndLevel(Persist::LevelEndType type, const LevelValues* values) {
    Persist::EndLevel(type, values);
  }
};
}  // namespace Tolvane::Persistence

namespace {

using Stored = std::map<std::string, platform::PrefValue>;

// The whole store, to prove what was written and that nothing else was.
Stored StoreContents() {
  Stored contents;
  // The map orders entries by key, so comparing two snapshots does not depend on the order in
  // which the store lists them.
  for (auto& e : Prefs::Store().Entries()) contents.emplace(e.key, e.value);
  return contents;
}

// Compares the whole message, not a part of it, and accepts any type derived from std::exception.
// Tests that care about the type use EXPECT_THROW instead.
void ExpectThrowsWithText(const std::function<void()>& call, const std::string& text) {
  try {
    call();
    // ADD_FAILURE records the failure without leaving the function, so the checks that follow in
    // the calling test still run.
    ADD_FAILURE() << "no error, expected \"" << text << "\"";
  } catch (const std::exception& e) {
    EXPECT_EQ(std::string(e.what()), text);
  }
}

// Gives each test an empty store in its own folder and a Persist with no level open.
class PersistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The state is static and outlives a test in the same process. A level left open by an earlier
    // test would make the next StartLevel throw "Already playing a level, cant start new one".
    Persist::ResetProcessStateForTests();
    Prefs::Open(dir.path);
  }
  void TearDown() override {
    Prefs::Close();
    Persist::ResetProcessStateForTests();
  }

  // One complete won play. No level may be open on entry, and none is open afterwards; a null
  // `values` plays without storing level values.
  static void Play(int level, const LevelValues* values = nullptr) {
    Persist::StartLevel(level);
    Persist::WinLevel(values);
  }

  // Members are destroyed after TearDown has run, so the store is closed before its folder goes
  // away.
  TempDir dir;
};

}  // namespace

// Level 0 is a real level, so "no level yet" has to read as -1, while counters and times start
// from 0. The empty store at the end shows that reading a default does not save it.
TEST_F(PersistTest, FreshInstallReadsDefaultsAndWritesNothing) {
  EXPECT_EQ(Persist::MaxFinishedLevel(), -1);
  EXPECT_EQ(Persist::MaxStartedLevel(), -1);
  EXPECT_EQ(Persist::LastStartedLevel(), -1);
  EXPECT_EQ(Persist::LastTriedLevel(), -1);
  EXPECT_EQ(Persist::GetNumStartsOfLevel(0), 0);
  EXPECT_EQ(Persist::GetNumFinishesOfLevel(0), 0);
  EXPECT_EQ(Persist::LevelPlayTime(), 0.0f);
  EXPECT_EQ(Persist::LevelStartTime(), 0.0f);
  EXPECT_FALSE(Persist::IsPlayingLevel());
  EXPECT_EQ(Persist::PlayingLevelIndex(), -1);
  EXPECT_TRUE(StoreContents().empty());
}

// The keys are spelled out in full because saved progress is found by these exact strings: a
// changed spelling would make existing progress read as absent.
TEST_F(PersistTest, KeyBuildersUseThePrefixAtTheMomentOfUse) {
  EXPECT_EQ(Persist::LAST_FINISHED_LEVEL_INDEX(), "Release2_LastFinishedLevel");
  EXPECT_EQ(Persist::MAX_FINISHED_LEVEL_INDEX(), "Release2_MaxFinishedLevel");
  EXPECT_EQ(Persist::LAST_STARTED_LEVEL_INDEX(), "Release2_LastStartedLevel");
  EXPECT_EQ(Persist::MAX_STARTED_LEVEL_INDEX(), "Release2_MaxStartedLevel");
  EXPECT_EQ(Persist::LEVEL_STARTS_AMOUNT(3), "Release2_LevelStartsAmount_3");
  EXPECT_EQ(Persist::LEVEL_FINISHES_AMOUNT(10), "Release2_LevelFinishesAmount_10");
  EXPECT_EQ(Persist::LEVEL_LOSSES_AMOUNT(0), "Release2_LevelLossesAmount_0");
  // Building a key does no range check, so -2 simply becomes part of the text. Negative levels are
  // refused by StartLevel.
  EXPECT_EQ(Persist::LEVEL_EXITS_AMOUNT(-2), "Release2_LevelExitsAmount_-2");
  EXPECT_EQ(Persist::LEVEL_VALUE(12, "score"), "Release2_LevelValue_12_score");
  // The value's name is appended as it stands, with its underscore and space unescaped.
  EXPECT_EQ(Persist::LEVEL_VALUE(1, "a_b c"), "Release2_LevelValue_1_a_b c");

  // The test does not put the prefix back, though its neighbours expect Release2_ keys. When they
  // share a process they depend on the fixture's set-up and tear-down to restore it.
  Persist::PREFIX = "Other_";
  Play(2);
  // The default -9 can be neither a played level nor the -1 of no progress, so a missing key
  // cannot pass for a stored one.
  EXPECT_EQ(Prefs::GetInt("Other_MaxFinishedLevel", -9), 2);
  EXPECT_FALSE(Prefs::HasKey("Release2_MaxFinishedLevel"));
}

TEST_F(PersistTest, StartThenWinWritesExactlyTheProgressKeys) {
  Persist::StartLevel(0);
  EXPECT_TRUE(Persist::IsPlayingLevel());
  EXPECT_EQ(Persist::PlayingLevelIndex(), 0);
  Persist::WinLevel(nullptr);
  EXPECT_FALSE(Persist::IsPlayingLevel());
  EXPECT_EQ(Persist::PlayingLevelIndex(), -1);
  // Comparing the whole store also proves that no loss or exit counter appears. Level 0 is the
  // edge for the maximum keys: it must count as higher than the -1 read when they are absent, or
  // they would not be written.
  EXPECT_EQ(StoreContents(), (Stored{
                                 {"Release2_LevelStartsAmount_0", 1},
                                 {"Release2_LevelFinishesAmount_0", 1},
                                 {"Release2_LastStartedLevel", 0},
                                 {"Release2_MaxStartedLevel", 0},
                                 {"Release2_LastFinishedLevel", 0},
                                 {"Release2_MaxFinishedLevel", 0},
                             }));
}

TEST_F(PersistTest, LossAndExitCountTheirOwnCounterAndLeaveMaxFinishedAlone) {
  Persist::StartLevel(5);
  Persist::LoseLevel(nullptr);
  Persist::StartLevel(5);
  Persist::ExitLevel(nullptr);
  Persist::StartLevel(5);
  Persist::LoseLevel(nullptr);
  // Three starts split into two losses and one exit. LastFinishedLevel is written by those ends
  // too, so it records the last level that ended in whatever way, while the finish counter and
  // MaxFinishedLevel stay absent because nothing was won.
  EXPECT_EQ(StoreContents(), (Stored{
                                 {"Release2_LevelStartsAmount_5", 3},
                                 {"Release2_LevelLossesAmount_5", 2},
                                 {"Release2_LevelExitsAmount_5", 1},
                                 {"Release2_LastStartedLevel", 5},
                                 {"Release2_MaxStartedLevel", 5},
                                 {"Release2_LastFinishedLevel", 5},
                             }));
  EXPECT_EQ(Persist::MaxFinishedLevel(), -1);
  // LastTriedLevel reads the LastFinishedLevel key, which is why a level that was only lost or
  // left still shows here.
  EXPECT_EQ(Persist::LastTriedLevel(), 5);
  EXPECT_EQ(Persist::GetNumFinishesOfLevel(5), 0);
}

// After level 7, the two plays of level 2 leave both maximums at 7 but move both "last" values to
// 2. Each level keeps its own counters: 2 for level 2 and 1 for level 7.
TEST_F(PersistTest, MaxKeysNeverDecreaseAndCountersAccumulate) {
  Play(7);
  Play(2);
  Play(2);
  EXPECT_EQ(Persist::MaxFinishedLevel(), 7);
  EXPECT_EQ(Persist::MaxStartedLevel(), 7);
  EXPECT_EQ(Persist::LastTriedLevel(), 2);
  EXPECT_EQ(Persist::LastStartedLevel(), 2);
  EXPECT_EQ(Persist::GetNumStartsOfLevel(2), 2);
  EXPECT_EQ(Persist::GetNumFinishesOfLevel(2), 2);
  EXPECT_EQ(Persist::GetNumStartsOfLevel(7), 1);

  // Progress outlives the process: a new one reads it back with no level open.
  Prefs::Close();
  // Resetting while the store is closed drops what was held in memory, so the numbers below have
  // to come from the reopened store.
  Persist::ResetProcessStateForTests();
  Prefs::Open(dir.path);
  EXPECT_EQ(Persist::MaxFinishedLevel(), 7);
  EXPECT_EQ(Persist::GetNumFinishesOfLevel(2), 2);
  EXPECT_FALSE(Persist::IsPlayingLevel());
}

TEST_F(PersistTest, MisuseRaisesItsTextAndChangesNothing) {
  ExpectThrowsWithText([] { Persist::WinLevel(nullptr); },
                       "Can't finish unstarted level, call StartLevel first");
  ExpectThrowsWithText([] { Persist::LoseLevel(nullptr); },
                       "Can't finish unstarted level, call StartLevel first");
  ExpectThrowsWithText([] { Persist::ExitLevel(nullptr); },
                       "Can't finish unstarted level, call StartLevel first");
  ExpectThrowsWithText([] { Persist::StartLevel(-1); }, "Level index must be >= 0");
  EXPECT_FALSE(Persist::IsPlayingLevel());
  EXPECT_TRUE(StoreContents().empty());

  Persist::StartLevel(3);
  // A start writes keys of its own, so the later comparison is made against this snapshot and not
  // against an empty store.
  const Stored afterStart = StoreContents();
  ExpectThrowsWithText([] { Persist::StartLevel(4); },
                       "Already playing a level, cant start new one");
  ExpectThrowsWithText(
      [] {
        // The value 3 is passed while a level is open, so the error for an unstarted level cannot
        // be the one that is raised.
        Tolvane::Persistence::PersistTestAccess::EndLevel(static_cast<Persist::LevelEndType>(3),
                                                          nullptr);
      },
      "Unknown LevelEndType given");
  EXPECT_TRUE(Persist::IsPlayingLevel());
  EXPECT_EQ(Persist::PlayingLevelIndex(), 3);
  EXPECT_EQ(StoreContents(), afterStart);
}

// A missing store is a logic_error at both ends of a play, and the open state does not move: a
// failed start opens no level, and a failed win leaves the level open so that it can still be
// ended.
TEST_F(PersistTest, NoStoreOpenFailsBeforeTheLevelOpens) {
  Prefs::Close();
  EXPECT_THROW(Persist::StartLevel(0), std::logic_error);
  EXPECT_FALSE(Persist::IsPlayingLevel());
  Prefs::Open(dir.path);
  Persist::StartLevel(0);
  Prefs::Close();
  EXPECT_THROW(Persist::WinLevel(nullptr), std::logic_error);
  EXPECT_TRUE(Persist::IsPlayingLevel());
  // Leaves a store open for TearDown to close, as in the other tests.
  Prefs::Open(dir.path);
}

TEST_F(PersistTest, IntLevelValuesIncrementDecrementAndOverwriteOverPlays) {
  struct Step {
    LevelValue value;
    int expected;
  };
  // The steps act in turn on one stored value, so each expected number builds on the one before: 0
  // + 10 = 10, 10 + 10 = 20, 20 - 3 = 17, and then the overwrite puts 1 whatever was there.
  const Step steps[] = {
      {LevelValue(10, LevelValueSetType::INCREMENT), 10},
      {LevelValue(10, LevelValueSetType::INCREMENT), 20},
      {LevelValue(3, LevelValueSetType::DECREMENT), 17},
      {LevelValue(1, LevelValueSetType::OVERWRITE), 1},
  };
  for (const Step& step : steps) {
    const LevelValues values{{"score", step.value}};
    Persist::StartLevel(4);
    // Ending with a loss shows that level values are stored without a win as well.
    Persist::LoseLevel(&values);
    // The first read looks at the raw key and the second goes through Persist, so the key's
    // spelling and the reader are both covered. No step expects the default -100, so a missing
    // value would show.
    EXPECT_EQ(Prefs::GetInt("Release2_LevelValue_4_score", -100), step.expected);
    EXPECT_EQ(Persist::GetLevelValue("score", 4, -100), step.expected);
  }
  // A decrement of an absent value starts from 0.
  const LevelValues lives{{"lives", LevelValue(2, LevelValueSetType::DECREMENT)}};
  Play(4, &lives);
  // 0 - 2 gives -2. The 99 is only this reader's default and has no part in the decrement that was
  // stored.
  EXPECT_EQ(Persist::GetLevelValue("lives", 4, 99), -2);
}

// Over two plays, time becomes 1.5 + 1.5 = 3.0 and best becomes 9.25 - 0.25 = 9.0. These fractions
// are exact in binary, so plain equality holds. The name is given once as a std::string and once
// as a literal, to cover both constructors.
TEST_F(PersistTest, FloatAndStringLevelValues) {
  const LevelValues first{
      {"time", LevelValue(1.5f, LevelValueSetType::INCREMENT)},
      {"best", LevelValue(9.25f, LevelValueSetType::OVERWRITE)},
      {"name", LevelValue(std::string("ann"), LevelValueSetType::OVERWRITE)},
  };
  const LevelValues second{
      {"time", LevelValue(1.5f, LevelValueSetType::INCREMENT)},
      {"best", LevelValue(0.25f, LevelValueSetType::DECREMENT)},
      {"name", LevelValue("bob", LevelValueSetType::OVERWRITE)},
  };
  Play(1, &first);
  Play(1, &second);
  EXPECT_EQ(Persist::GetLevelValue("time", 1, 0.0f), 3.0f);
  EXPECT_EQ(Persist::GetLevelValue("best", 1, 0.0f), 9.0f);
  EXPECT_EQ(Persist::GetLevelValue("name", 1, "none"), "bob");
  // Each value keeps its type: the float is no int, the string no float.
  EXPECT_EQ(Persist::GetLevelValue("time", 1, -1), -1);
  // The type of the default decides which type is asked for; a stored value of another type yields
  // the default instead of being converted.
  EXPECT_EQ(Persist::GetLevelValue("name", 1, -1.0f), -1.0f);
}

// The refusal comes from the constructor, so a wrong combination fails before any level or store
// is involved.
TEST_F(PersistTest, StringLevelValueAcceptsOnlyOverwrite) {
  const std::string text = "String LeveLValue supports only LevelValueSetType.OVERWRITE";
  for (LevelValueSetType type : {LevelValueSetType::INCREMENT, LevelValueSetType::DECREMENT}) {
    ExpectThrowsWithText([&] { (void)LevelValue(std::string("x"), type); }, text);
    ExpectThrowsWithText([&] { (void)LevelValue("x", type); }, text);
    // The cast selects the constructor for C strings. The set type is checked even when the text
    // is null.
    ExpectThrowsWithText([&] { (void)LevelValue(static_cast<const char*>(nullptr), type); }, text);
  }
  const LevelValue kept(std::string("x"), LevelValueSetType::OVERWRITE);
  EXPECT_EQ(std::get<std::string>(kept.value), "x");
  EXPECT_EQ(kept.setType, LevelValueSetType::OVERWRITE);
}

TEST_F(PersistTest, NullLevelValueWritesNothingAndTheLevelStillCloses) {
  LevelValue nothing(0, LevelValueSetType::INCREMENT);
  // The int constructor always holds a number, so the empty state has to be assigned afterwards.
  nothing.value = std::monostate{};
  const LevelValues values{
      {"null", nothing},
      {"nullString", LevelValue(static_cast<const char*>(nullptr), LevelValueSetType::OVERWRITE)},
      {"coins", LevelValue(5, LevelValueSetType::OVERWRITE)},
  };
  Play(0, &values);
  EXPECT_FALSE(Persist::IsPlayingLevel());
  EXPECT_FALSE(Prefs::HasKey("Release2_LevelValue_0_null"));
  EXPECT_FALSE(Prefs::HasKey("Release2_LevelValue_0_nullString"));
  // The coins follow the two null entries, so finding them stored shows that a null entry is
  // skipped without ending the walk over the values.
  EXPECT_EQ(Persist::GetLevelValue("coins", 0, 0), 5);
  EXPECT_EQ(Persist::GetNumFinishesOfLevel(0), 1);
}

TEST_F(PersistTest, SumLevelValueCountsTheDefaultForLevelsWithoutTheValue) {
  const LevelValues two{{"score", LevelValue(2, LevelValueSetType::OVERWRITE)}};
  Play(1, &two);
  // The upper bound is excluded: levels 0, 1 and 2 give 5 + 2 + 5 = 12. An empty range and a
  // reversed one both give 0, not the default.
  EXPECT_EQ(Persist::SumLevelValue("score", 0, 3, 5), 12);
  EXPECT_EQ(Persist::SumLevelValue("score", 3, 3, 5), 0);
  EXPECT_EQ(Persist::SumLevelValue("score", 3, 0, 5), 0);
  EXPECT_EQ(Persist::SumLevelValue("score", 1, 2, 5), 2);

  const LevelValues half{{"time", LevelValue(0.5f, LevelValueSetType::OVERWRITE)}};
  Play(2, &half);
  // Only level 2 holds a time; level 1 has a score but counts as missing here. Levels 0 to 3 give
  // 1.25 + 1.25 + 0.5 + 1.25 = 4.25.
  EXPECT_EQ(Persist::SumLevelValue("time", 0, 4, 1.25f), 4.25f);
  EXPECT_EQ(Persist::SumLevelValue("time", 4, 0, 1.25f), 0.0f);
}

TEST_F(PersistTest, PlayTimeGrowsWhileOpenAndStaysFixedAfterTheEnd) {
  platform::EngineOptions options;
  options.frameTime = 0.25f;  // exact in binary, so the times compare exactly
  platform::Engine engine(options);
  engine.RunFrames(4);
  Persist::StartLevel(0);
  // Four frames of 0.25 put the clock at 1.0 when the level starts.
  EXPECT_EQ(Persist::LevelStartTime(), 1.0f);
  EXPECT_EQ(Persist::LevelPlayTime(), 0.0f);
  engine.RunFrames(2);
  EXPECT_EQ(Persist::LevelPlayTime(), 0.5f);
  engine.RunFrames(6);
  EXPECT_EQ(Persist::LevelPlayTime(), 2.0f);
  Persist::WinLevel(nullptr);
  engine.RunFrames(8);
  // The level ran for 2 + 6 = 8 frames, or 2.0. The eight frames after the win move the clock but
  // no longer the play time.
  EXPECT_EQ(Persist::LevelPlayTime(), 2.0f);
  EXPECT_EQ(Persist::LevelStartTime(), 1.0f);

  // The next level measures from its own start.
  Persist::StartLevel(1);
  engine.RunFrames(1);
  EXPECT_EQ(Persist::LevelPlayTime(), 0.25f);
  // Twenty frames had passed when level 1 started, 4 + 2 + 6 + 8, and 20 * 0.25 = 5.0.
  EXPECT_EQ(Persist::LevelStartTime(), 5.0f);
}

// Needs neither the fixture nor a store, as the container works in memory alone.
TEST(LevelValues, EnumerateInInsertionOrderWithUniqueKeys) {
  LevelValues values{
      {"zeta", LevelValue(1, LevelValueSetType::OVERWRITE)},
      {"alpha", LevelValue(2, LevelValueSetType::OVERWRITE)},
  };
  values.Add("mid", LevelValue(3, LevelValueSetType::OVERWRITE));
  values.Set("zeta", LevelValue(4, LevelValueSetType::INCREMENT));  // stays first
  // Add refuses a key that is already there, whereas Set replaces its value in place. The key list
  // below shows that the refused Add left no second "alpha".
  EXPECT_THROW(values.Add("alpha", LevelValue(5, LevelValueSetType::OVERWRITE)),
               std::invalid_argument);

  std::vector<std::string> keys;
  for (const auto& [key, value] : values) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
  ASSERT_NE(values.Find("zeta"), nullptr);
  EXPECT_EQ(std::get<int>(values.Find("zeta")->value), 4);
  EXPECT_EQ(values.Find("absent"), nullptr);
}

namespace {

// Makes the store refuse every write of `key` (as a full disk or an I/O error would), from
// a second connection, the way a trigger in the file does.
void RefuseWritesOf(const std::filesystem::path& store, const std::string& key) {
  sqlite3* db = nullptr;
  // A fatal assertion only leaves this helper, not the test that called it.
  ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
  // Both triggers are needed to cover a key that is new and one that already has a row.
  // RAISE(ABORT) undoes the failing statement but keeps the transaction and its earlier changes,
  // so undoing those is left to the code under test. The key goes between single quotes and must
  // not contain one.
  const std::string sql = "CREATE TRIGGER refuse_insert BEFORE INSERT ON prefs WHEN NEW.key = '" +
                          key +
                          "' BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                          "CREATE TRIGGER refuse_update BEFORE UPDATE ON prefs WHEN NEW.key = '" +
                          key + "' BEGIN SELECT RAISE(ABORT, 'refused'); END;";
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// Must follow RefuseWritesOf: DROP TRIGGER without IF EXISTS is an error when the trigger is
// absent. It also has to run before the next RefuseWritesOf, which creates triggers of the same
// names.
void AcceptAllWrites(const std::filesystem::path& store) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "DROP TRIGGER refuse_insert; DROP TRIGGER refuse_update;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

}  // namespace

// The writes of a level's start, and those of its end, land together or not at all: a win
// counted without the progress it makes would have the level played again (and a kill
// between the writes does the same as this failing write).
TEST_F(PersistTest, AFailedWriteLeavesNoHalfRecordedStartOrEnd) {
  const std::filesystem::path store = dir.path / "prefs.sqlite3";
  Play(0);
  const Stored afterFirst = StoreContents();

  // Refusing the last write is the telling case: the keys written before it must be undone too, or
  // the store would differ from the snapshot.
  RefuseWritesOf(store, Persist::LEVEL_STARTS_AMOUNT(1));  // the last write of a start
  EXPECT_THROW(Persist::StartLevel(1), std::runtime_error);
  EXPECT_EQ(StoreContents(), afterFirst);
  EXPECT_FALSE(Persist::IsPlayingLevel());
  AcceptAllWrites(store);

  Persist::StartLevel(1);
  const Stored started = StoreContents();
  // Level 1 is above the stored maximum of 0, so this win has to write the key.
  RefuseWritesOf(store, Persist::MAX_FINISHED_LEVEL_INDEX());  // the last write of a win
  EXPECT_THROW(Persist::WinLevel(nullptr), std::runtime_error);
  EXPECT_EQ(StoreContents(), started);
  EXPECT_TRUE(Persist::IsPlayingLevel());
  AcceptAllWrites(store);

  // The level stayed open, so the win can simply be repeated. Its count is 1 and not 2, because
  // the failed attempt left nothing behind.
  Persist::WinLevel(nullptr);
  EXPECT_EQ(Persist::MaxFinishedLevel(), 1);
  EXPECT_EQ(Persist::GetNumFinishesOfLevel(1), 1);
}

namespace {

// One planted key and value, with the call that must refuse it. The name becomes part of the
// test's name, so it must be unique and hold only letters, digits or underscores.
struct StoredCase {
  const char* name;
  const char* key;
  int value;
  std::function<void()> read;
};

// GoogleTest finds this overload through the argument's type and prints the case's name instead of
// its raw bytes.
void PrintTo(const StoredCase& c, std::ostream* os) {
  *os << c.name;
}

class StoredRange : public PersistTest, public ::testing::WithParamInterface<StoredCase> {};

// Every value the game reads back is checked where it is read: one it never writes is an
// error that names the key and the way out, and the store keeps what it held.
TEST_P(StoredRange, AValueTheGameNeverWritesIsAnErrorNamingTheKey) {
  const StoredCase& c = GetParam();
  // Written through Prefs directly, since the point is a value that Persist and MoneyTotal would
  // not store themselves.
  Prefs::SetInt(c.key, c.value);
  try {
    c.read();
    FAIL() << "no error";
  } catch (const Tolvane::Persistence::StoredValueError& e) {
    const std::string text = e.what();
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // message begins with, for example, "Release2_MaxFinishedLevel holds -5".
    EXPECT_EQ(text.rfind(std::string(c.key) + " holds " + std::to_string(c.value), 0), 0u) << text;
    EXPECT_NE(text.find("\"peloton prefs reset\" starts over"), std::string::npos) << text;
  }
  EXPECT_EQ(Prefs::GetInt(c.key, 0), c.value);
  // Matters for the cases that call StartLevel: the refused read must come before the level opens.
  EXPECT_FALSE(Persist::IsPlayingLevel());
  EXPECT_EQ(StoreContents().size(), 1u) << "nothing else was written";
}

// The lower limits differ by kind. A level may be -1, meaning none, so its bad values begin at -2;
// a counter or the money total is already wrong at -1. At the top, a level of 2147483647 is one
// past kMaxStoredLevel.
INSTANTIATE_TEST_SUITE_P(
    Keys, StoredRange,
    ::testing::Values(StoredCase{"MaxFinishedTooLarge", "Release2_MaxFinishedLevel", 2147483647,
                                 [] { Persist::MaxFinishedLevel(); }},
                      StoredCase{"MaxFinishedNegative", "Release2_MaxFinishedLevel", -5,
                                 [] { Persist::MaxFinishedLevel(); }},
                      StoredCase{"MaxStartedNegative", "Release2_MaxStartedLevel", -2,
                                 [] { Persist::MaxStartedLevel(); }},
                      StoredCase{"LastStartedNegative", "Release2_LastStartedLevel", -3,
                                 [] { Persist::LastStartedLevel(); }},
                      StoredCase{"LastTriedNegative", "Release2_LastFinishedLevel", -7,
                                 [] { Persist::LastTriedLevel(); }},
                      StoredCase{"StartsNegative", "Release2_LevelStartsAmount_0", -1,
                                 [] { Persist::GetNumStartsOfLevel(0); }},
                      StoredCase{"FinishesNegative", "Release2_LevelFinishesAmount_4", -9,
                                 [] { Persist::GetNumFinishesOfLevel(4); }},
                      // Opening a level reads the highest started level and the start counter.
                      StoredCase{"StartReadsMaxStarted", "Release2_MaxStartedLevel", -4,
                                 [] { Persist::StartLevel(0); }},
                      StoredCase{"StartReadsItsCounter", "Release2_LevelStartsAmount_0", -1,
                                 [] { Persist::StartLevel(0); }},
                      StoredCase{"MoneyNegative", "Peloton_MoneyTotal", -1,
                                 [] { Tolvane::Persistence::MoneyTotal::Read(); }},
                      StoredCase{"MoneyAddReadsFirst", "Peloton_MoneyTotal", -20,
                                 [] { Tolvane::Persistence::MoneyTotal::Add(5); }}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

// Complements the refused values with the last accepted ones: -1 and 2147483646 for a level, and
// the largest int itself for a counter.
TEST_F(PersistTest, TheEdgesOfTheRangesAreRead) {
  Prefs::SetInt("Release2_MaxFinishedLevel", Persist::kMaxStoredLevel);
  EXPECT_EQ(Persist::MaxFinishedLevel(), 2147483646);
  Prefs::SetInt("Release2_MaxFinishedLevel", -1);
  EXPECT_EQ(Persist::MaxFinishedLevel(), -1);
  Prefs::SetInt("Release2_LevelStartsAmount_2", 2147483647);
  EXPECT_EQ(Persist::GetNumStartsOfLevel(2), 2147483647);
}

// A counter at the largest int stays there instead of wrapping to a negative count that the
// next read would refuse.
TEST_F(PersistTest, CountersHoldAtTheLargestInt) {
  Prefs::SetInt("Release2_LevelStartsAmount_3", 2147483647);
  Prefs::SetInt("Release2_LevelLossesAmount_3", 2147483647);
  Persist::StartLevel(3);
  Persist::LoseLevel(nullptr);
  EXPECT_EQ(Prefs::GetInt("Release2_LevelStartsAmount_3", 0), 2147483647);
  EXPECT_EQ(Prefs::GetInt("Release2_LevelLossesAmount_3", 0), 2147483647);
}

TEST_F(PersistTest, TheMoneyTotalAddsUpAndHoldsAtTheLargestInt) {
  using Tolvane::Persistence::MoneyTotal::Add;
  using Tolvane::Persistence::MoneyTotal::Read;
  EXPECT_EQ(Read(), 0);
  EXPECT_TRUE(StoreContents().empty()) << "reading writes nothing";
  EXPECT_EQ(Add(25), 25);
  EXPECT_EQ(Add(0), 25);
  EXPECT_EQ(Add(10), 35);
  EXPECT_EQ(Prefs::GetInt("Peloton_MoneyTotal", 0), 35);
  EXPECT_THROW(Add(-1), std::invalid_argument);
  EXPECT_EQ(Read(), 35);
  // 35 + 2147483647 does not fit in an int, so the total stops at the largest one; adding 1 more
  // leaves it there and raises no error.
  EXPECT_EQ(Add(2147483647), 2147483647);
  EXPECT_EQ(Add(1), 2147483647);
  EXPECT_EQ(StoreContents().size(), 1u) << "one key, outside the progress keys";
}

}  // namespace
