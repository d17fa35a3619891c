/*
 * Records level starts, endings and per-level values in the preference store and times the level
 * being played. Process-wide state holds at most one open level: StartLevel opens it, a win, loss
 * or exit closes it through EndLevel, and AbandonLevel closes it without writing. StartLevel and
 * EndLevel each group their writes in one transaction and change the in-memory state only after
 * the commit. Keys begin with the current PREFIX, so the same prefix must be in force when data is
 * written and read back.
 */
#include "persistence/Persist.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

#include "persistence/StoredInt.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsTransaction.h"

namespace Tolvane::Persistence {
namespace {

using platform::Prefs;

double GameTime() {
  const platform::Engine* engine = platform::Engine::Current();
  return engine ? engine->time().time : 0.0;
}

// A stored level number: -1 (none yet) up to one below the largest int, so that the level
// after it is still a number.
int ReadLevelNumber(const std::string& key) {
  return ReadStoredInt(key, -1, -1, Persist::kMaxStoredLevel);
}

// Level values and their sums wrap around like two's-complement arithmetic instead of
// overflowing into undefined behaviour.
int WrappingAdd(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Subtracts directly instead of adding -b, because negating the smallest int would itself
// overflow. Taking 1 from -2147483648 gives 2147483647.
int WrappingSub(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

std::string IndexedKey(const char* name, int levelIndex) {
  return Persist::PREFIX + name + std::to_string(levelIndex);
}

}  // namespace

std::string Persist::LAST_FINISHED_LEVEL_INDEX() {
  return PREFIX + "LastFinishedLevel";
}
std::string Persist::MAX_FINISHED_LEVEL_INDEX() {
  return PREFIX + "MaxFinishedLevel";
}
std::string Persist::LAST_STARTED_LEVEL_INDEX() {
  return PREFIX + "LastStartedLevel";
}
std::string Persist::MAX_STARTED_LEVEL_INDEX() {
  return PREFIX + "MaxStartedLevel";
}

std::string Persist::LEVEL_STARTS_AMOUNT(int levelIndex) {
  return IndexedKey("LevelStartsAmount_", levelIndex);
}
std::string Persist::LEVEL_FINISHES_AMOUNT(int levelIndex) {
  return IndexedKey("LevelFinishesAmount_", levelIndex);
}
std::string Persist::LEVEL_LOSSES_AMOUNT(int levelIndex) {
  return IndexedKey("LevelLossesAmount_", levelIndex);
}
std::string Persist::LEVEL_EXITS_AMOUNT(int levelIndex) {
  return IndexedKey("LevelExitsAmount_", levelIndex);
}
// The underscore after the index keeps level 1 with key "2x" (LevelValue_1_2x) apart from level 12
// with key "x" (LevelValue_12_x).
std::string Persist::LEVEL_VALUE(int levelIndex, std::string_view valueKey) {
  std::string key = IndexedKey("LevelValue_", levelIndex);
  key += '_';
  key.append(valueKey);
  return key;
}

int Persist::LastStartedLevel() {
  return ReadLevelNumber(LAST_STARTED_LEVEL_INDEX());
}
void Persist::SetLastStartedLevel(int value) {
  Prefs::SetInt(LAST_STARTED_LEVEL_INDEX(), value);
}
int Persist::MaxStartedLevel() {
  return ReadLevelNumber(MAX_STARTED_LEVEL_INDEX());
}
void Persist::SetMaxStartedLevel(int value) {
  Prefs::SetInt(MAX_STARTED_LEVEL_INDEX(), value);
}
// EndLevel writes this number whatever the outcome, so after a loss or an exit it names a level
// that was not won, although the key says finished.
int Persist::LastTriedLevel() {
  return ReadLevelNumber(LAST_FINISHED_LEVEL_INDEX());
}
void Persist::SetLastTriedLevel(int value) {
  Prefs::SetInt(LAST_FINISHED_LEVEL_INDEX(), value);
}
int Persist::MaxFinishedLevel() {
  return ReadLevelNumber(MAX_FINISHED_LEVEL_INDEX());
}
void Persist::SetMaxFinishedLevel(int value) {
  Prefs::SetInt(MAX_FINISHED_LEVEL_INDEX(), value);
}

// Grows while a level is open, then holds the length of the last one, since closing it fixes
// levelEndTime. Opened at 12.0 and closed at 47.5, it reads 35.5 until the next start.
float Persist::LevelPlayTime() {
  // The difference is taken in double: two large float readings would lose the seconds.
  return static_cast<float>((playingLevel ? GameTime() : levelEndTime) - levelStartTime);
}

float Persist::LevelStartTime() {
  return static_cast<float>(levelStartTime);
}

void Persist::StartLevel(int levelIndex) {
  if (playingLevel) throw std::logic_error("Already playing a level, cant start new one");
  if (levelIndex < 0) throw std::invalid_argument("Level index must be >= 0");
  // One transaction: a kill between the writes must not leave a start half-recorded. The
  // level counts as open once they have all landed, so a failed write changes nothing.
  platform::PrefsTransaction writes(Prefs::Store());  // throws while no store is open
  SetLastStartedLevel(levelIndex);
  // Replaying level 3 after reaching 7 leaves the maximum at 7. On a new store the maximum reads
  // as -1, so level 0 replaces it.
  SetMaxStartedLevel(std::max(levelIndex, MaxStartedLevel()));
  IncrementCounter(LEVEL_STARTS_AMOUNT(levelIndex));
  writes.Commit();
  playingLevel = true;
  playingLevelIndex = levelIndex;
  levelStartTime = GameTime();
}

void Persist::WinLevel(const LevelValues* levelValues) {
  EndLevel(LevelEndType::WIN, levelValues);
}
void Persist::LoseLevel(const LevelValues* levelValues) {
  EndLevel(LevelEndType::LOSS, levelValues);
}
void Persist::ExitLevel(const LevelValues* levelValues) {
  EndLevel(LevelEndType::EXIT, levelValues);
}

// Closes the level in memory only: the start already counted stays in the store, but no ending or
// level value is recorded. With no level open it does nothing.
void Persist::AbandonLevel() {
  if (!playingLevel) return;
  playingLevel = false;
  playingLevelIndex = -1;
  levelEndTime = GameTime();
}

void Persist::EndLevel(LevelEndType type, const LevelValues* levelValues) {
  if (!playingLevel) throw std::logic_error("Can't finish unstarted level, call StartLevel first");
  // The counter key is settled before the transaction opens, so an unknown type throws with
  // nothing written and the level still open.
  std::string counterKey;
  switch (type) {
    case LevelEndType::EXIT:
      counterKey = LEVEL_EXITS_AMOUNT(playingLevelIndex);
      break;
    case LevelEndType::LOSS:
      counterKey = LEVEL_LOSSES_AMOUNT(playingLevelIndex);
      break;
    case LevelEndType::WIN:
      counterKey = LEVEL_FINISHES_AMOUNT(playingLevelIndex);
      break;
    default:
      throw std::invalid_argument("Unknown LevelEndType given");
  }
  // One transaction: a kill must never leave a win counted without the progress it makes (or
  // the reverse), which would replay or skip a level.
  platform::PrefsTransaction writes(Prefs::Store());  // throws while no store is open
  IncrementCounter(counterKey);
  SetLastTriedLevel(playingLevelIndex);
  // Only a win can raise the highest finished level; winning level 2 again when it is 5 keeps 5.
  if (type == LevelEndType::WIN)
    SetMaxFinishedLevel(std::max(playingLevelIndex, MaxFinishedLevel()));
  if (levelValues) {
    for (const auto& [valueKey, levelValue] : *levelValues)
      WriteLevelValue(LEVEL_VALUE(playingLevelIndex, valueKey), levelValue);
  }
  writes.Commit();
  // Reached only after the commit. A throw from a write above leaves the level open with its
  // index, so it can still be ended or abandoned.
  playingLevel = false;
  playingLevelIndex = -1;
  levelEndTime = GameTime();
}

// The visitor is compiled once for each type the box can hold, hence if constexpr: a plain if
// would also have to compile SetInt with a string.
void Persist::WriteLevelValue(const std::string& storeKey, const LevelValue& levelValue) {
  std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // The set type is not looked at here, because the LevelValue constructors accept strings
        // only with OVERWRITE.
        if constexpr (std::is_same_v<T, std::string>) {
          Prefs::SetString(storeKey, v);
        } else if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) {
          switch (levelValue.setType) {
            case LevelValueSetType::OVERWRITE: {
              if constexpr (std::is_same_v<T, int>)
                Prefs::SetInt(storeKey, v);
              else
                Prefs::SetFloat(storeKey, v);
              break;
            }
            case LevelValueSetType::INCREMENT:
              // v and T{} share one type, which picks the int or float overload. A first increment
              // of 5 on an unwritten key stores 5.
              IncrementStoredValue(storeKey, v, T{});
              break;
            case LevelValueSetType::DECREMENT: {
              // An unwritten key counts as 0, so a first decrement of 5 stores -5.
              if constexpr (std::is_same_v<T, int>)
                Prefs::SetInt(storeKey, WrappingSub(Prefs::GetInt(storeKey, 0), v));
              else
                Prefs::SetFloat(storeKey, Prefs::GetFloat(storeKey, 0.0f) - v);
              break;
            }
          }
        }
        // std::monostate (null): nothing is written.
      },
      levelValue.value);
}

void Persist::IncrementCounter(const std::string& key) {
  AddToStoredCount(key, 1);
}

void Persist::IncrementStoredValue(const std::string& key, int amount, int startingValue) {
  Prefs::SetInt(key, WrappingAdd(Prefs::GetInt(key, startingValue), amount));
}

void Persist::IncrementStoredValue(const std::string& key, float amount, float startingValue) {
  Prefs::SetFloat(key, Prefs::GetFloat(key, startingValue) + amount);
}

int Persist::GetLevelValue(std::string_view key, int levelIndex, int defaultValue) {
  return Prefs::GetInt(LEVEL_VALUE(levelIndex, key), defaultValue);
}

float Persist::GetLevelValue(std::string_view key, int levelIndex, float defaultValue) {
  return Prefs::GetFloat(LEVEL_VALUE(levelIndex, key), defaultValue);
}

std::string Persist::GetLevelValue(std::string_view key, int levelIndex,
                                   std::string_view defaultValue) {
  return Prefs::GetString(LEVEL_VALUE(levelIndex, key), defaultValue);
}

// Levels without a stored value add defaultValue each: over levels 0 to 2 holding 5, nothing and
// 4, a default of 1 gives 10. A range whose start is not below its end gives 0.
int Persist::SumLevelValue(std::string_view key, int levelIndexStartInclusive,
                           int levelIndexEndExclusive, int defaultValue) {
  int sum = 0;
  for (int i = levelIndexStartInclusive; i < levelIndexEndExclusive; ++i)
    sum = WrappingAdd(sum, GetLevelValue(key, i, defaultValue));
  return sum;
}

float Persist::SumLevelValue(std::string_view key, int levelIndexStartInclusive,
                             int levelIndexEndExclusive, float defaultValue) {
  float sum = 0.0f;
  for (int i = levelIndexStartInclusive; i < levelIndexEndExclusive; ++i)
    sum += GetLevelValue(key, i, defaultValue);
  return sum;
}

int Persist::GetNumStartsOfLevel(int levelIndex) {
  return ReadStoredCount(LEVEL_STARTS_AMOUNT(levelIndex));
}

int Persist::GetNumFinishesOfLevel(int levelIndex) {
  return ReadStoredCount(LEVEL_FINISHES_AMOUNT(levelIndex));
}

// Touches process state only; what is in the store stays there. PREFIX is put back too, because a
// changed one would point later calls at other keys.
void Persist::ResetProcessStateForTests() {
  playingLevel = false;
  playingLevelIndex = -1;
  levelStartTime = 0;
  levelEndTime = 0;
  PREFIX = "Release2_";
}

}  // namespace Tolvane::Persistence
