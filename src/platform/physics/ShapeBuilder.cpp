/*
 * Turns a collider's description and world scale into a Bullet shape with its volume, and shares
 * equal results. ShapeCache::Get looks the geometry up by its bits and calls BuildShape on a miss.
 * The cache holds one reference to each shape, so a count of one tells Prune that nobody else uses
 * it.
 */
#include "platform/physics/ShapeBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/physics/BulletConvert.h"

namespace platform {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kMinExtent = 1e-4f;
constexpr float kMaxMargin = 0.04f;
constexpr float kMinMargin = 0.001f;

float MaxOfOthers(const glm::vec3& v, int axis) {
  float m = 0;
  for (int i = 0; i < 3; ++i)
    if (i != axis) m = std::max(m, v[i]);
  return m;
}

}  // namespace

BuiltShape BuildShape(const ShapeDesc& desc, const glm::vec3& scale) {
  const glm::vec3 s = glm::abs(scale);
  BuiltShape out;
  switch (desc.type) {
    case ShapeType::Box: {
      // dims is the full size and Bullet wants half extents: size 2 at scale 3 gives 3. The floor
      // keeps a flat box from having zero thickness.
      const glm::vec3 half = glm::max(glm::abs(desc.dims) * s * 0.5f, glm::vec3(kMinExtent));
      auto box = std::make_shared<btBoxShape>(ToBt(half));
      const float smallest = std::min({half.x, half.y, half.z});
      // A smallest half extent of 0.1 gives a margin of 0.02; from 0.2 upward it stays at 0.04.
      box->setMargin(std::clamp(0.2f * smallest, kMinMargin, kMaxMargin));
      out.volume = 8.0f * half.x * half.y * half.z;
      out.shape = std::move(box);
      break;
    }
    case ShapeType::Sphere: {
      // A sphere cannot be stretched, so the largest scale of the three axes sets its radius.
      const float r = std::max(std::abs(desc.dims.x) * std::max({s.x, s.y, s.z}), kMinExtent);
      out.shape = std::make_shared<btSphereShape>(r);
      out.volume = 4.0f / 3.0f * kPi * r * r * r;
      break;
    }
    case ShapeType::Capsule: {
      const int axis = desc.axis;
      const float r = std::max(std::abs(desc.dims.x) * MaxOfOthers(s, axis), kMinExtent);
      const float length = std::abs(desc.dims.y) * s[axis];
      // Bullet takes the length between the cap centres, not end to end: height 2 with radius 0.5
      // leaves 1. A height below the diameter leaves 0, which makes the shape a sphere.
      const float cylinder = std::max(length - 2.0f * r, 0.0f);
      if (axis == 0) {
        out.shape = std::make_shared<btCapsuleShapeX>(r, cylinder);
      } else if (axis == 2) {
        out.shape = std::make_shared<btCapsuleShapeZ>(r, cylinder);
      } else {
        out.shape = std::make_shared<btCapsuleShape>(r, cylinder);
      }
      out.volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
      break;
    }
  }
  return out;
}

namespace {

uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

}  // namespace

BuiltShape ShapeCache::Get(const ShapeDesc& desc, const glm::vec3& scale) {
  const glm::vec3 s = glm::abs(scale);
  // The centre and the trigger flag are left out because BuildShape does not read them, so
  // colliders that differ only there share a shape.
  const Key key{static_cast<uint32_t>(desc.type),
                static_cast<uint32_t>(desc.axis),
                Bits(desc.dims.x),
                Bits(desc.dims.y),
                Bits(desc.dims.z),
                Bits(s.x),
                Bits(s.y),
                Bits(s.z)};
  auto it = shapes_.find(key);
  if (it != shapes_.end()) return it->second;
  if (shapes_.size() >= pruneAt_) Prune();
  BuiltShape built = BuildShape(desc, scale);
  shapes_.emplace(key, built);
  return built;
}

void ShapeCache::Prune() {
  for (auto it = shapes_.begin(); it != shapes_.end();)
    it = it->second.shape.use_count() == 1 ? shapes_.erase(it) : std::next(it);
  // Doubling the survivors' count keeps full scans rare: 100 left means the next prune at 200,
  // while 10 left gives the minimum of 64.
  pruneAt_ = std::max<size_t>(64, 2 * shapes_.size());
}

}  // namespace platform
