#pragma once

#include <glm/vec3.hpp>

namespace Tolvane::Helpers {

// The PID controller on each of the three components independently, with shared scalar gains.
class VectorPID {
 public:
  VectorPID(float pFactor, float iFactor, float dFactor);

  void SetFactors(float p, float i, float d);
  // timeFrame must be above 0.
  glm::vec3 Update(const glm::vec3& currentError, float timeFrame);
  const glm::vec3& LastResult() const { return lastResult_; }

  float pFactor() const { return pFactor_; }
  float iFactor() const { return iFactor_; }
  float dFactor() const { return dFactor_; }
  const glm::vec3& integral() const { return integral_; }
  const glm::vec3& lastError() const { return lastError_; }

 private:
  float pFactor_;
  float iFactor_;
  float dFactor_;
  glm::vec3 integral_{0};
  glm::vec3 lastError_{0};
  glm::vec3 lastResult_{0};
};

}  // namespace Tolvane::Helpers
