#include "platform/analytics/EventParams.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <type_traits>

namespace platform {
namespace {

// JSON numbers are doubles; widening 0.1f as it is would print 0.10000000149011612. The
// double nearest the float's shortest decimal form prints as that form and reads back as the
// same float.
double ShortestDouble(float value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof(text) - 1, value).ptr;
  *end = '\0';
  return std::strtod(text, nullptr);
}

}  // namespace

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
    std::visit(
        [&out, &key = key](const auto& v) {
          if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>) {
            out[key] = ShortestDouble(v);
          } else {
            out[key] = v;
          }
        },
        value);
  return out;
}

}  // namespace platform
