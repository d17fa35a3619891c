/*
 * Bounds-checked access to ints in the preference store, where both counter functions read through
 * ReadStoredInt.
 */
#include "persistence/StoredInt.h"

#include <limits>

#include "platform/prefs/Prefs.h"

namespace Tolvane::Persistence {

int ReadStoredInt(std::string_view key, int defaultValue, int min, int max) {
  const int value = platform::Prefs::GetInt(key, defaultValue);
  // The default for an absent key passes the same check, so it must itself lie within min .. max.
  if (value < min || value > max) {
    throw StoredValueError(std::string(key) + " holds " + std::to_string(value) + ", outside " +
                           std::to_string(min) + " .. " + std::to_string(max) +
                           " (the store was changed outside the game); \"peloton prefs reset\" "
                           "starts over");
  }
  return value;
}

int ReadStoredCount(std::string_view key) {
  return ReadStoredInt(key, 0, 0, std::numeric_limits<int>::max());
}

int AddToStoredCount(std::string_view key, int amount) {
  const int count = ReadStoredCount(key);
  // Comparing with the room left avoids overflow: at 2147483646 the room is 1, so adding 5 stores
  // 2147483647.
  const int room = std::numeric_limits<int>::max() - count;
  const int added = count + (amount > room ? room : amount);
  platform::Prefs::SetInt(key, added);
  return added;
}

}  // namespace Tolvane::Persistence
