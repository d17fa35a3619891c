#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persistence/LevelValue.h"

namespace Tolvane::Persistence {

// The per-level values handed over when a level ends: a map from value key to LevelValue
// that enumerates in insertion order, because the values are written to the store in the
// order the game added them. Keys are unique.
class LevelValues {
 public:
  using Entry = std::pair<std::string, LevelValue>;

  LevelValues() = default;
  // Adds each entry in order; a repeated key throws like Add.
  LevelValues(std::initializer_list<Entry> entries) {
    for (const Entry& e : entries) Add(e.first, e.second);
  }

  // Appends a new key; a key already present throws std::invalid_argument naming it.
  void Add(std::string key, LevelValue value);
  // Replaces the value of a present key in its place, or appends a new key.
  void Set(std::string key, LevelValue value);
  const LevelValue* Find(std::string_view key) const;

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace Tolvane::Persistence
