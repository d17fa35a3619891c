#include "platform/analytics/EventParams.h"

#include <algorithm>

namespace platform {

EventParams::EventParams(std::initializer_list<Entry> entries) {
  for (const Entry& e : entries) Set(e.first, e.second);
}

EventParams& EventParams::Set(std::string key, EventValue value) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.first == key; });
  if (it != entries_.end()) {
    it->second = std::move(value);
  } else {
    entries_.emplace_back(std::move(key), std::move(value));
  }
  return *this;
}

const EventValue* EventParams::Find(std::string_view key) const {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.first == key; });
  return it == entries_.end() ? nullptr : &it->second;
}

nlohmann::ordered_json EventParams::ToJson() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  for (const auto& [key, value] : entries_)
    std::visit([&out, &key = key](const auto& v) { out[key] = v; }, value);
  return out;
}

}  // namespace platform
