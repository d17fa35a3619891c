#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Tolvane::Persistence {

// A value read from the preference store outside the range the game writes: the store was
// edited or damaged. Its text names the key, the value and the range, and the way out.
class StoredValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The int stored under `key` (`defaultValue` when absent), checked where it is read: a value
// outside min .. max throws StoredValueError and changes nothing in the store.
int ReadStoredInt(std::string_view key, int defaultValue, int min, int max);

// A stored count (0 while never written): never negative, checked as above.
int ReadStoredCount(std::string_view key);

// Adds `amount` (0 or more) to the count stored under `key` and returns the new count, held at
// the largest int instead of wrapping.
int AddToStoredCount(std::string_view key, int amount);

}  // namespace Tolvane::Persistence
