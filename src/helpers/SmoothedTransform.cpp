/*
 * Samples the object's world pose into two deques and averages their newest entries on request.
 * OnStart replaces each history with a single entry; OnFrame then appends one and trims from the
 * front. The two lengths are separate fields, so the histories can differ in size. Both getters
 * cap steps at the number of entries held.
 */
#include "helpers/SmoothedTransform.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"

namespace Tolvane::Helpers {

namespace {

// The signed 64-bit comparison keeps a negative length negative, so it empties the history just as
// 0 does.
template <class T>
void Trim(std::deque<T>& history, int length) {
  while (!history.empty() && static_cast<long long>(history.size()) > length) history.pop_front();
}

void RequireSteps(int steps, const char* operation) {
  if (steps < 1) throw std::invalid_argument(std::string(operation) + ": steps must be 1 or more");
}

}  // namespace

void SmoothedTransform::OnStart() {
  posHistory_.assign(1, transform().position());
  quatHistory_.assign(1, transform().rotation());
}

void SmoothedTransform::OnFrame() {
  posHistory_.push_back(transform().position());
  quatHistory_.push_back(transform().rotation());
  Trim(posHistory_, positionHistoryLength);
  Trim(quatHistory_, quaternionHistoryLength);
}

glm::vec3 SmoothedTransform::GetSmoothedPosition(int steps) const {
  RequireSteps(steps, "GetSmoothedPosition");
  if (posHistory_.empty()) throw std::logic_error("GetSmoothedPosition: no position recorded yet");
  const size_t n = std::min(static_cast<size_t>(steps), posHistory_.size());
  glm::vec3 sum(0);
  for (size_t k = 0; k < n; ++k) sum += posHistory_[posHistory_.size() - 1 - k];
  return sum / static_cast<float>(n);
}

glm::quat SmoothedTransform::GetSmoothedRotation(int steps) const {
  RequireSteps(steps, "GetSmoothedRotation");
  if (quatHistory_.size() == 1) return quatHistory_.front();
  const size_t n = std::min(static_cast<size_t>(steps), quatHistory_.size());
  glm::quat result(1, 0, 0, 0);
  if (n == 0) return result;

  const glm::quat& newest = quatHistory_.back();
  glm::vec4 sum(0);
  for (size_t k = 1; k <= n; ++k) {
    const glm::quat& q = quatHistory_[quatHistory_.size() - k];
    // q and -q are the same rotation, so without a common side two nearly equal entries could
    // cancel in the sum.
    glm::vec4 r(q.x, q.y, q.z, q.w);
    // The newest itself is flipped too, so every summand lies opposite to it.
    if (glm::dot(q, newest) >= 0) r = -r;
    sum += r;
    const glm::vec4 mean = sum / static_cast<float>(k);
    // Dividing by the squared length turns a mean of length 0.5 into a quaternion of length 2. For
    // unit rotations the mean cannot be zero, as no summand points towards the newest and the
    // first is its exact opposite. Each pass overwrites result, so the mean over all n entries is
    // what returns.
    const glm::vec4 scaled = mean / glm::dot(mean, mean);
    result = glm::quat(scaled.w, scaled.x, scaled.y, scaled.z);
  }
  return result;
}

}  // namespace Tolvane::Helpers
