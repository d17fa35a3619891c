#include "platform/tween/TweenRunner.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

TweenRunner& TweenRunner::Of(Engine& engine) {
  return engine.GetOrAddService<TweenRunner>();
}

void TweenRunner::OnAfterFrame(Engine& engine) {
  Advance(engine.time().deltaTime, engine.time().unscaledDeltaTime);
}

void TweenRunner::Add(TweenPtr tween) {
  if (!tween) throw std::invalid_argument("tween");
  added_.push_back(std::move(tween));
}

void TweenRunner::Advance(float deltaTime, float unscaledDeltaTime) {
  if (advancing_) throw std::logic_error("TweenRunner::Advance is not re-entrant");
  advancing_ = true;
  running_.insert(running_.end(), added_.begin(), added_.end());
  added_.clear();
  // Callbacks only add to added_, so running_ keeps its size while it is walked; each
  // tween is held by a copy because a callback may drop every other owner.
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenPtr tween = running_[i];
    if (tween->isNested() || !tween->IsActive()) continue;
    tween->Step(tween->unscaled() ? unscaledDeltaTime : deltaTime);
  }
  std::erase_if(running_, [](const TweenPtr& t) { return t->isNested() || !t->IsActive(); });
  advancing_ = false;
}

std::vector<TweenPtr> TweenRunner::Matching(const std::string& id) const {
  std::vector<TweenPtr> found;
  if (id.empty()) return found;
  for (const auto* list : {&running_, &added_})
    for (const TweenPtr& t : *list)
      if (t->IsActive() && !t->isNested() && t->id() == id) found.push_back(t);
  return found;
}

int TweenRunner::Kill(const std::string& id, bool complete) {
  // Matched first: the kill callbacks may add or end tweens of the same id.
  int ended = 0;
  for (const TweenPtr& t : Matching(id)) {
    if (!t->IsActive()) continue;
    t->Kill(complete);
    ++ended;
  }
  return ended;
}

int TweenRunner::Complete(const std::string& id) {
  return Kill(id, true);
}

bool TweenRunner::IsTweening(const std::string& id) const {
  return !Matching(id).empty();
}

size_t TweenRunner::ActiveCount() const {
  size_t n = 0;
  for (const auto* list : {&running_, &added_})
    for (const TweenPtr& t : *list)
      if (t->IsActive() && !t->isNested()) ++n;
  return n;
}

}  // namespace platform
