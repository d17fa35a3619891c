#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// One parameter value of an analytics event: a 32-bit integer, a 32-bit float or a text.
using EventValue = std::variant<int32_t, float, std::string>;

// The parameters of one analytics event, in the order they were set. Setting a key that is
// already there replaces its value in place, as a dictionary would, so the order stays the
// order in which keys first appeared.
class EventParams {
 public:
  using Entry = std::pair<std::string, EventValue>;

  EventParams() = default;
  EventParams(std::initializer_list<Entry> entries);

  EventParams& Set(std::string key, EventValue value);
  // Null when the key is not set.
  const EventValue* Find(std::string_view key) const;

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }

  // A JSON object of the parameters, keys in order.
  nlohmann::ordered_json ToJson() const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace platform
