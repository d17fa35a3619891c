#pragma once

#include "platform/physics2d/Collider2D.h"

namespace platform {

// A disc of `radius` around `offset`.
class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  Shape2D Describe() const override;
};

}  // namespace platform
