#pragma once

#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "platform/physics/ShapeDesc.h"

namespace platform {

struct BuiltShape {
  std::unique_ptr<btCollisionShape> shape;
  float volume = 0;  // shares a body's mass out among the parts of a compound
};

// The Bullet shape for a collider's description, scaled by its object's world scale. The
// collision margin shrinks with small shapes, so a small box keeps its corners.
BuiltShape BuildShape(const ShapeDesc& desc, const glm::vec3& scale);

}  // namespace platform
