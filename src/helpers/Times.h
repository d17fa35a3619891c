#pragma once

#include <string>
#include <unordered_map>

#include "platform/tween/Tween.h"

// Named time scales for the whole process: one group of objects can run slower or faster
// than the rest by reading its frame time through DeltaTime(name).
class Times {
 public:
  // Tweens started by TweenTimeScale carry this prefix followed by the scale's name, so
  // other code can find, stop or complete them by id.
  static inline const std::string ID_PREFIX = "$TimeScaleTween-";

  // Never shrinks: a name once set keeps an entry for the rest of the process.
  static inline std::unordered_map<std::string, float> timeScales;

  // The scale of `name`, 1 when it has none (any name, the empty one too); adds no entry.
  static float GetTimeScale(const std::string& name);
  static void SetTimeScale(const std::string& name, float ts);
  // The engine's frame time, which already carries the engine's own time scale, times the
  // scale of `name`.
  static float DeltaTime(const std::string& name);
  // Tweens the scale of `name` (1 if it had none) to `target` over `duration` seconds with
  // the tweening library's default ease, under the id ID_PREFIX + name.
  static platform::TweenPtr TweenTimeScale(const std::string& name, float target, float duration);
};
