#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A capsule along one local axis; `height` is measured end to end, caps included.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;  // 0 = x, 1 = y, 2 = z

  ShapeDesc Describe() const override;
};

}  // namespace platform
