/*
 * Caches world matrices for one frame in an open-addressed hash table keyed by transform address.
 * Begin starts a frame and seeds the table with the interpolated poses of the moved bodies.
 * WorldOf then answers from the table, or multiplies down from the parents and stores each result,
 * so Begin must come before the frame's first WorldOf.
 */
#include "platform/gfx/DrawnTransforms.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace platform::gfx {
namespace {

size_t Hash(const Transform* key, size_t mask) {
  const auto bits = reinterpret_cast<uintptr_t>(key);
  return static_cast<size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull) & mask;
}

glm::mat4 LocalMatrix(const Transform& t) {
  glm::mat4 local = glm::mat4_cast(t.localRotation());
  local[0] *= t.localScale().x;
  local[1] *= t.localScale().y;
  local[2] *= t.localScale().z;
  local[3] = glm::vec4(t.localPosition(), 1);
  return local;
}

}  // namespace

void DrawnTransforms::Begin(const std::vector<Ref<Rigidbody>>& movedBodies, float stepFraction) {
  // Raising the number makes all older entries count as empty, without touching the table.
  ++frame_;
  count_ = 0;
  for (const auto& ref : movedBodies) {
    const Rigidbody* body = ref.get();
    if (!body) continue;
    glm::vec3 position;
    glm::quat rotation;
    body->DrawnPose(stepFraction, position, rotation);
    const glm::vec3 scale = body->transform().lossyScale();
    glm::mat4 world = glm::mat4_cast(rotation);
    world[0] *= scale.x;
    world[1] *= scale.y;
    world[2] *= scale.z;
    world[3] = glm::vec4(position, 1);
    Insert(&body->transform(), world);
  }
}

glm::mat4 DrawnTransforms::WorldOf(const Transform& transform) {
  if (const Entry* e = Find(&transform)) return e->world;
  const glm::mat4 local = LocalMatrix(transform);
  // The parent is looked up the same way, so a body placed by Begin carries its children along.
  const glm::mat4 world = transform.parent() ? WorldOf(*transform.parent()) * local : local;
  Insert(&transform, world);
  return world;
}

const DrawnTransforms::Entry* DrawnTransforms::Find(const Transform* key) const {
  const size_t mask = table_.size() - 1;
  for (size_t i = Hash(key, mask);; i = (i + 1) & mask) {
    const Entry& e = table_[i];
    // Nothing is removed within a frame, so an empty slot proves the key was not stored further
    // on.
    if (e.frame != frame_) return nullptr;
    if (e.key == key) return &e;
  }
}

void DrawnTransforms::Insert(const Transform* key, const glm::mat4& world) {
  // At most half full, the table keeps empty slots for probes to stop at: with 1024 slots, the
  // 513th entry doubles it. Doubling also keeps the size a power of two, which the mask needs.
  if ((count_ + 1) * 2 > table_.size()) Grow();
  const size_t mask = table_.size() - 1;
  for (size_t i = Hash(key, mask);; i = (i + 1) & mask) {
    Entry& e = table_[i];
    if (e.frame != frame_) {
      e = Entry{key, frame_, world};
      ++count_;
      return;
    }
    if (e.key == key) {
      e.world = world;
      return;
    }
  }
}

void DrawnTransforms::Grow() {
  std::vector<Entry> old(table_.size() * 2);
  old.swap(table_);
  count_ = 0;
  for (const Entry& e : old)
    if (e.frame == frame_) Insert(e.key, e.world);
}

}  // namespace platform::gfx
