#pragma once

#include <deque>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace Tolvane::Helpers {

// Keeps a short history of its object's world pose, one entry per frame, newest last, and
// answers smoothed values over the newest entries.
class SmoothedTransform : public platform::Component {
 public:
  int positionHistoryLength = 30;
  int quaternionHistoryLength = 30;

  void OnStart() override;
  void OnFrame() override;

  // Mean of the newest min(steps, count) positions; steps must be 1 or more, and the history
  // must hold a position (it does from the start-up step on).
  glm::vec3 GetSmoothedPosition(int steps = 5) const;
  // Mean of the newest min(steps, count) rotations, aligned to the opposite side of the newest
  // and divided by the mean's squared length: the same rotation as the aligned mean with all
  // four signs flipped, of length 1 only when the rotations agree. One entry is returned as
  // it is; an empty history gives the identity. steps must be 1 or more.
  glm::quat GetSmoothedRotation(int steps = 5) const;

  const std::deque<glm::vec3>& posHistory() const { return posHistory_; }
  const std::deque<glm::quat>& quatHistory() const { return quatHistory_; }

 private:
  std::deque<glm::vec3> posHistory_;
  std::deque<glm::quat> quatHistory_;
};

}  // namespace Tolvane::Helpers
