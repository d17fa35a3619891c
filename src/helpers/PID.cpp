#include "helpers/PID.h"

#include <stdexcept>

namespace Tolvane::Helpers {

PID::PID(float pFactor, float iFactor, float dFactor)
    : pFactor_(pFactor), iFactor_(iFactor), dFactor_(dFactor) {}

void PID::SetFactors(float p, float i, float d) {
  pFactor_ = p;
  iFactor_ = i;
  dFactor_ = d;
}

float PID::Update(float currentError, float timeFrame) {
  // The derivative divides by the step; a zero or negative step would poison the state.
  if (!(timeFrame > 0)) throw std::invalid_argument("PID.Update: timeFrame must be greater than 0");
  integral_ += currentError * timeFrame;
  const float derivative = (currentError - lastError_) / timeFrame;
  lastError_ = currentError;
  lastResult_ = pFactor_ * currentError + iFactor_ * integral_ + dFactor_ * derivative;
  return lastResult_;
}

}  // namespace Tolvane::Helpers
