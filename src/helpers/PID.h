#pragma once

namespace Tolvane::Helpers {

// Scalar proportional-integral-derivative controller. It has no output limit, no integral
// limit and no reset: a car keeps its two controllers across its reuse from a pool, so the
// accumulated state carries over from one run to the next.
class PID {
 public:
  PID(float pFactor, float iFactor, float dFactor);

  // New gains act on the next step, with the integral and last error as they are.
  void SetFactors(float p, float i, float d);
  // One step with the current error over timeFrame seconds; timeFrame must be above 0.
  float Update(float currentError, float timeFrame);
  float LastResult() const { return lastResult_; }

  float pFactor() const { return pFactor_; }
  float iFactor() const { return iFactor_; }
  float dFactor() const { return dFactor_; }
  float integral() const { return integral_; }
  float lastError() const { return lastError_; }

 private:
  float pFactor_;
  float iFactor_;
  float dFactor_;
  float integral_ = 0;
  float lastError_ = 0;
  float lastResult_ = 0;
};

}  // namespace Tolvane::Helpers
