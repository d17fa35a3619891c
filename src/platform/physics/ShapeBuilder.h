#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "platform/physics/ShapeDesc.h"

namespace platform {

struct BuiltShape {
  std::shared_ptr<btCollisionShape> shape;
  float volume = 0;  // shares a body's mass out among the parts of a compound
};

// The Bullet shape for a collider's description, scaled by its object's world scale. The
// collision margin shrinks with small shapes, so a small box keeps its corners.
BuiltShape BuildShape(const ShapeDesc& desc, const glm::vec3& scale);

// Colliders that ask for the same geometry at the same scale share one Bullet shape: Bullet
// only reads shapes, and a peloton of a thousand cars then has one box whose lines stay in
// the cache instead of a thousand spread over the heap. Shapes no object holds any more are
// dropped as the cache grows.
class ShapeCache {
 public:
  BuiltShape Get(const ShapeDesc& desc, const glm::vec3& scale);
  size_t size() const { return shapes_.size(); }

 private:
  // The fields' bits: equal geometry is equal bits, and NaN cannot upset the ordering.
  using Key = std::array<uint32_t, 8>;
  void Prune();

  std::map<Key, BuiltShape> shapes_;
  size_t pruneAt_ = 64;
};

}  // namespace platform
