/*
 * Keeps level values in a vector searched linearly by key, which preserves insertion order.
 */
#include "persistence/LevelValues.h"

#include <stdexcept>

namespace Tolvane::Persistence {

void LevelValues::Add(std::string key, LevelValue value) {
  if (Find(key))
    throw std::invalid_argument("level value key \"" + key + "\" is already in the map");
  entries_.emplace_back(std::move(key), std::move(value));
}

void LevelValues::Set(std::string key, LevelValue value) {
  for (Entry& e : entries_) {
    if (e.first == key) {
      e.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::move(key), std::move(value));
}

// The pointer refers into the vector, so a later Add or Set that appends may invalidate it; null
// means the key is absent.
const LevelValue* LevelValues::Find(std::string_view key) const {
  for (const Entry& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

}  // namespace Tolvane::Persistence
