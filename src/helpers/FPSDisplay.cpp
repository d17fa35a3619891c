/*
 * Keeps one static board of named texts and, per component, a smoothed frame time. SetText stamps
 * each entry with the level time, and an expired entry stays listed until UpdateCustomValues runs.
 */
#include "helpers/FPSDisplay.h"

#include <vector>

#include "platform/core/Engine.h"

namespace Tolvane::Helpers {

std::map<std::string, FPSDisplay::CustomValue>& FPSDisplay::Values() {
  static std::map<std::string, CustomValue> values;
  return values;
}

void FPSDisplay::SetText(const std::string& name, std::string text, float duration) {
  const float now = platform::Engine::Get().time().timeSinceLevelLoad;
  Values().insert_or_assign(name, CustomValue{std::move(text), duration, now});
}

void FPSDisplay::UpdateCustomValues() {
  const float now = platform::Engine::Get().time().timeSinceLevelLoad;
  auto& values = Values();
  // Names are collected first, because erasing inside the range-for would invalidate the iterator
  // it stands on.
  std::vector<std::string> expired;
  for (const auto& [name, entry] : values)
    if (entry.timestamp + entry.duration < now) expired.push_back(name);
  for (const std::string& name : expired) values.erase(name);
}

std::string FPSDisplay::GetCustomValuesText() {
  std::string text;
  for (const auto& [name, entry] : Values()) {
    if (!text.empty()) text += "\n";
    text += name;
    text += ": ";
    text += entry.value;
  }
  return text;
}

void FPSDisplay::OnFrame() {
  const float frameTime = platform::Engine::Get().time().unscaledDeltaTime;
  // Closes a tenth of the gap each frame: from 0, steady frames of 0.02 give 0.002, then 0.0038.
  deltaTime_ += (frameTime - deltaTime_) * 0.1f;
}

}  // namespace Tolvane::Helpers
