#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/content/Asset.h"
#include "platform/core/Component.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/ShapeDesc.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;
struct SimObject;

// Base of the collider shapes. A collider belongs to the nearest enabled Rigidbody on its
// object or above it; the colliders of one body form one simulated shape. A collider with
// no body above it is static. A trigger reports overlaps instead of touching.
class Collider : public Component {
 public:
  Collider();

  glm::vec3 center{0};
  bool isTrigger = false;
  Asset<PhysicsMaterial> material;  // none: the engine's default friction and bounciness

  // The body this collider moves with; null while static or out of the simulation.
  Rigidbody* attachedRigidbody() const;
  // Order of creation: events are delivered in this order, never by address.
  uint64_t sequence() const { return sequence_; }
  // The material in effect: `material`, or the engine default.
  const PhysicsMaterial& effectiveMaterial() const;

  virtual ShapeDesc Describe() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChanged() override;

 private:
  friend class PhysicsWorld;
  friend class ContactTracker;
  friend struct SimObject;

  uint64_t sequence_;
  PhysicsWorld* world_ = nullptr;
  SimObject* sim_ = nullptr;  // set by the world while the collider is simulated
  ShapeDesc built_;           // what the current shape was built from
  // The surface the simulated object carries for this collider.
  float builtFriction_ = PhysicsMaterial::kDefaultFriction;
  float builtBounciness_ = PhysicsMaterial::kDefaultBounciness;
  bool MaterialChanged() const {
    const PhysicsMaterial& m = effectiveMaterial();
    return m.dynamicFriction != builtFriction_ || m.bounciness != builtBounciness_;
  }
  // The head of this collider's list of tracked pairs, and its length (ContactTracker).
  uint32_t firstPair_ = 0xffffffffu;
  uint32_t pairCount_ = 0;
};

}  // namespace platform
