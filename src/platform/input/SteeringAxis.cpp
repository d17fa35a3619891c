/*
 * Keeps one steering value per engine, limited when it is set.
 */
#include "platform/input/SteeringAxis.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace platform {

SteeringAxis& SteeringAxis::Of(Engine& engine) {
  return engine.GetOrAddService<SteeringAxis>();
}

void SteeringAxis::Set(float value) {
  // NaN is tested first because it compares false with both bounds and would pass through the
  // clamp.
  value_ = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

}  // namespace platform
