#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"

namespace platform {
class Rigidbody;
class Transform;
}  // namespace platform

namespace platform::gfx {

// Where each transform is drawn this frame: its world matrix, except that a rigid body the
// last physics step moved is put at its interpolated pose (Rigidbody::DrawnPose), and
// everything below it follows. Each transform's matrix is worked out once per frame and
// remembered, so the parts of a car share the work of its hierarchy.
class DrawnTransforms {
 public:
  // Forgets the last frame and places the moved bodies `stepFraction` into their step.
  void Begin(const std::vector<Ref<Rigidbody>>& movedBodies, float stepFraction);
  glm::mat4 WorldOf(const Transform& transform);

  size_t cachedCount() const { return count_; }

 private:
  struct Entry {
    const Transform* key = nullptr;
    uint32_t frame = 0;  // the entry is empty unless this is the current frame
    glm::mat4 world;
  };

  const Entry* Find(const Transform* key) const;
  void Insert(const Transform* key, const glm::mat4& world);
  void Grow();

  std::vector<Entry> table_ = std::vector<Entry>(1024);
  uint32_t frame_ = 0;
  size_t count_ = 0;
};

}  // namespace platform::gfx
