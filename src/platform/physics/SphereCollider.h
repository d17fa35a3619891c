/*
 * A ball-shaped collider sized by its radius, before scaling.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  ShapeDesc Describe() const override;
};

}  // namespace platform
