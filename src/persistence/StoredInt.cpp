#include "persistence/StoredInt.h"

#include "platform/prefs/Prefs.h"

namespace Tolvane::Persistence {

int ReadStoredInt(std::string_view key, int defaultValue, int min, int max) {
  const int value = platform::Prefs::GetInt(key, defaultValue);
  if (value < min || value > max) {
    throw StoredValueError(std::string(key) + " holds " + std::to_string(value) + ", outside " +
                           std::to_string(min) + " .. " + std::to_string(max) +
                           " (the store was changed outside the game); \"peloton prefs reset\" "
                           "starts over");
  }
  return value;
}

}  // namespace Tolvane::Persistence
