/*
 * Keeps one process-wide map from name to scale and multiplies the engine's frame time by the
 * entry. Tweens read and write that same map, so DeltaTime follows a running tween from step to
 * step. Setting, tweening and DeltaTime reject an empty name.
 */
#include "helpers/Times.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

namespace {

void RequireName(const std::string& name) {
  if (name.empty()) throw std::invalid_argument("Wrong name given");
}

}  // namespace

float Times::GetTimeScale(const std::string& name) {
  auto it = timeScales.find(name);
  return it == timeScales.end() ? 1.0f : it->second;
}

void Times::SetTimeScale(const std::string& name, float ts) {
  RequireName(name);
  timeScales[name] = ts;
}

float Times::DeltaTime(const std::string& name) {
  RequireName(name);
  return platform::Engine::Get().time().deltaTime * GetTimeScale(name);
}

platform::TweenPtr Times::TweenTimeScale(const std::string& name, float target, float duration) {
  RequireName(name);
  // A scale already set is kept as the tween's start; just a missing name begins at 1.
  timeScales.try_emplace(name, 1.0f);
  // Both lambdas copy the name, since the tween outlives the caller's reference.
  platform::TweenPtr tween =
      platform::Tweens::To([name] { return GetTimeScale(name); },
                           [name](float ts) { timeScales[name] = ts; }, target, duration);
  tween->SetId(ID_PREFIX + name);
  return tween;
}
