#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/tween/Tween.h"

namespace platform {

// Holds the engine's live tweens and advances them once per frame, after the per-frame
// steps and routines. Tweens update in the order they were added. A tween added (also from
// inside a tween callback) takes its first step, with that frame's time, in the next
// Advance; a tween that ends is dropped after the Advance in which it ended. Tweens inside
// a sequence are stepped by their sequence and are invisible here.
class TweenRunner : public EngineService {
 public:
  TweenRunner() = default;
  // The engine's runner, added to it the first time it is asked for.
  static TweenRunner& Of(Engine& engine);
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  void Add(TweenPtr tween);
  void Advance(float deltaTime, float unscaledDeltaTime);
  void OnAfterFrame(Engine& engine) override;

  // The live tweens whose id is `id` (an empty id matches none), counted or ended in the
  // order they were added; each returns how many it ended.
  int Kill(const std::string& id, bool complete = false);
  int Complete(const std::string& id);
  bool IsTweening(const std::string& id) const;
  // Live tweens, added ones that have not taken a step yet included.
  size_t ActiveCount() const;

 private:
  std::vector<TweenPtr> Matching(const std::string& id) const;

  std::vector<TweenPtr> running_;
  std::vector<TweenPtr> added_;
  bool advancing_ = false;
};

}  // namespace platform
