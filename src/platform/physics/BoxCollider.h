/*
 * A box collider, 1 long on each axis by default.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  glm::vec3 size{1};

  ShapeDesc Describe() const override;
};

}  // namespace platform
