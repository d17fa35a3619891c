#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/content/Asset.h"
#include "platform/core/Component.h"
#include "platform/physics2d/PhysicsMaterial2D.h"
#include "platform/physics2d/Shape2D.h"

namespace platform {

class PhysicsWorld2D;
class Rigidbody2D;
struct Collider2DSim;

// Base of the 2D collider shapes, which live in the xy plane (z is ignored). A collider
// belongs to the nearest enabled Rigidbody2D on its object or above it; one with no body
// above it is static. Its shape takes the scale of the objects from the body down to it.
class Collider2D : public Component {
 public:
  Collider2D();

  // Moves the shape in the object's own space.
  glm::vec2 offset{0};
  // None: the body's material, else the engine default.
  Asset<PhysicsMaterial2D> material;

  // The body this collider moves with; null while static or out of the simulation.
  Rigidbody2D* attachedRigidbody() const;
  // Whether the collider is in the simulation now.
  bool isSimulated() const { return sim_ != nullptr; }
  // Order of construction: queries list colliders in this order, never by address.
  uint64_t sequence() const { return sequence_; }
  // The shape in the object's own space, offset applied.
  virtual Shape2D Describe() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChanged() override;

 private:
  friend class PhysicsWorld2D;

  uint64_t sequence_;
  PhysicsWorld2D* world_ = nullptr;
  Collider2DSim* sim_ = nullptr;  // set by the world while simulated
};

}  // namespace platform
