/*
 * Sums the error over time, compares it with the previous call's error and mixes the three terms
 * by their gains, so calls must arrive in time order.
 */
#include "helpers/VectorPID.h"

#include <stdexcept>

namespace Tolvane::Helpers {

VectorPID::VectorPID(float pFactor, float iFactor, float dFactor)
    : pFactor_(pFactor), iFactor_(iFactor), dFactor_(dFactor) {}

// The accumulated integral holds unweighted error, so a new i rescales the whole past at once.
void VectorPID::SetFactors(float p, float i, float d) {
  pFactor_ = p;
  iFactor_ = i;
  dFactor_ = d;
}

glm::vec3 VectorPID::Update(const glm::vec3& currentError, float timeFrame) {
  // The negated test rejects NaN as well, and it runs before any state changes.
  if (!(timeFrame > 0))
    throw std::invalid_argument("VectorPID.Update: timeFrame must be greater than 0");
  integral_ += currentError * timeFrame;
  // lastError_ starts at 0, so a first error of 2 with a timeFrame of 0.5 gives a derivative of 4.
  const glm::vec3 derivative = (currentError - lastError_) / timeFrame;
  lastError_ = currentError;
  lastResult_ = pFactor_ * currentError + iFactor_ * integral_ + dFactor_ * derivative;
  return lastResult_;
}

}  // namespace Tolvane::Helpers
