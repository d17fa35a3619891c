#pragma once

#include <string>
#include <string_view>

#include "persistence/LevelValues.h"

namespace Tolvane::Persistence {

// The player's progress through the levels, kept in the preference store (platform::Prefs,
// which must be open): the level started and ended last, the highest level started and
// won, per-level start/win/loss/exit counters and per-level values handed over at a level's
// end. It is the only reader and writer of the store, and defines its keys below.
//
// At most one level is open at a time. Whether one is open, and its start and end times,
// live in process memory only: they survive scene reloads, and a new process starts with
// no level open (a level open when the process ends is forgotten: its start was recorded,
// no end is). Every error is raised before anything is written or changed. The writes of a
// level's start, and those of its end, are each one store transaction: a kill or a failed
// write leaves all of them or none.
//
// Game time is the engine's scaled clock (0 while no engine runs). Main thread only.
class Persist {
 public:
  enum class LevelEndType { WIN = 0, LOSS = 1, EXIT = 2 };

  // Every key starts with PREFIX, read each time a key is built.
  inline static std::string PREFIX = "Release2_";

  // Key builders. LAST_FINISHED_LEVEL_INDEX holds the level ended last in any way.
  static std::string LAST_FINISHED_LEVEL_INDEX();
  static std::string MAX_FINISHED_LEVEL_INDEX();
  static std::string LAST_STARTED_LEVEL_INDEX();
  static std::string MAX_STARTED_LEVEL_INDEX();
  static std::string LEVEL_STARTS_AMOUNT(int levelIndex);
  static std::string LEVEL_FINISHES_AMOUNT(int levelIndex);
  static std::string LEVEL_LOSSES_AMOUNT(int levelIndex);
  static std::string LEVEL_EXITS_AMOUNT(int levelIndex);
  // The value key goes in unchanged, without escaping.
  static std::string LEVEL_VALUE(int levelIndex, std::string_view valueKey);

  // The largest level number the store may hold: the level after it is still an int.
  static constexpr int kMaxStoredLevel = 2147483646;

  // Stored properties; each read defaults to -1 while never written. Every read of the store
  // is checked: a level number outside -1 .. kMaxStoredLevel, or a negative counter, throws
  // StoredValueError (persistence/StoredInt.h) naming the key and "peloton prefs reset".
  static int LastStartedLevel();
  static int MaxStartedLevel();
  static void SetMaxStartedLevel(int value);
  static int LastTriedLevel();
  static void SetLastTriedLevel(int value);
  static int MaxFinishedLevel();
  static void SetMaxFinishedLevel(int value);

  // Seconds: while a level is open, game time since its start; afterwards the duration of
  // the last level; 0 before any level in this process.
  static float LevelPlayTime();
  static float LevelStartTime();
  static bool IsPlayingLevel() { return playingLevel; }
  static int PlayingLevelIndex() { return playingLevelIndex; }

  // Opens level `levelIndex`: throws "Already playing a level, cant start new one" while one
  // is open and "Level index must be >= 0" for a negative index (std::logic_error).
  static void StartLevel(int levelIndex);
  // Close the open level (null: no level values); throw "Can't finish unstarted level,
  // call StartLevel first" while none is open.
  static void WinLevel(const LevelValues* levelValues);
  static void LoseLevel(const LevelValues* levelValues);
  static void ExitLevel(const LevelValues* levelValues);
  // Closes the open level (if any) without recording its end, as a process that ends with a
  // level open does: for an end the store could not take (a full disk), so that the next
  // level can start. Writes nothing.
  static void AbandonLevel();

  static int GetLevelValue(std::string_view key, int levelIndex, int defaultValue);
  static float GetLevelValue(std::string_view key, int levelIndex, float defaultValue);
  static std::string GetLevelValue(std::string_view key, int levelIndex,
                                   std::string_view defaultValue);
  // Sums over levels [start, end); a level without the value adds defaultValue.
  static int SumLevelValue(std::string_view key, int levelIndexStartInclusive,
                           int levelIndexEndExclusive, int defaultValue);
  static float SumLevelValue(std::string_view key, int levelIndexStartInclusive,
                             int levelIndexEndExclusive, float defaultValue);

  static int GetNumStartsOfLevel(int levelIndex);
  static int GetNumFinishesOfLevel(int levelIndex);

  // Tests only: forgets the open level and its times and restores PREFIX, as a new process
  // would start. The store is not touched.
  static void ResetProcessStateForTests();

 private:
  friend struct PersistTestAccess;

  static void EndLevel(LevelEndType type, const LevelValues* levelValues);
  static void WriteLevelValue(const std::string& storeKey, const LevelValue& levelValue);
  // Adds 1 to a start/win/loss/exit counter (absent counts as 0), held at the largest int.
  static void IncrementCounter(const std::string& key);
  static void IncrementStoredValue(const std::string& key, int amount, int startingValue);
  static void IncrementStoredValue(const std::string& key, float amount, float startingValue);
  static void SetLastStartedLevel(int value);

  inline static bool playingLevel = false;
  inline static int playingLevelIndex = -1;
  // Readings of the engine's clock, kept at its precision; the public reads are float.
  inline static double levelStartTime = 0;
  inline static double levelEndTime = 0;
};

}  // namespace Tolvane::Persistence
