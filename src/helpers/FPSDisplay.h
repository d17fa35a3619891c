#pragma once

#include <charconv>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Component.h"

namespace Tolvane::Helpers {

// A process-wide board of named debug values that any code may write to (the steering puts
// the level time and the peloton length there). It survives scene loads and is never cleared.
class FPSDisplay : public platform::Component {
 public:
  struct CustomValue {
    std::string value;    // the value's text
    float duration = 0;   // seconds the entry is meant to stay
    float timestamp = 0;  // level time when it was set
  };

  // Replaces any entry of that name, stamped with the current level time.
  template <class T>
  static void AddOrReplaceValue(const std::string& name, const T& value, float duration = 0) {
    SetText(name, ToText(value), duration);
  }
  // Drops the entries whose time is up (timestamp + duration before the current level time).
  static void UpdateCustomValues();
  // "name: value" lines joined by "\n", in name order; empty when the board is empty.
  static std::string GetCustomValuesText();
  static const std::map<std::string, CustomValue>& customValues() { return Values(); }

  void OnFrame() override;
  // This display's smoothed unscaled frame time.
  float deltaTime() const { return deltaTime_; }

 private:
  static std::map<std::string, CustomValue>& Values();
  static void SetText(const std::string& name, std::string text, float duration);

  // Numbers print in their shortest exact form (0.1f gives "0.1").
  template <class T>
  static std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
      return value ? "true" : "false";
    } else if constexpr (std::is_arithmetic_v<T>) {
      char buffer[64];
      const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
      return std::string(buffer, result.ptr);
    } else {
      std::ostringstream out;
      out << value;
      return out.str();
    }
  }

  float deltaTime_ = 0;
};

}  // namespace Tolvane::Helpers
