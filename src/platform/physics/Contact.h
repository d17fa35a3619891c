#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace platform {

class Collider;
class Rigidbody;

struct ContactPoint {
  glm::vec3 point{0};
  // Points away from the other collider, toward the side that receives the record.
  glm::vec3 normal{0};
  float separation = 0;  // negative while the surfaces overlap
};

// What a contact-begin or contact-end hook receives. Each side gets its own record, in
// which "other" is the far side. Records hold liveness-checked references, so a message
// that carries one can outlive either collider safely.
struct Contact {
  Ref<Collider> other;          // the collider touched
  Ref<GameObject> otherObject;  // the object that collider sits on
  Ref<Rigidbody> otherBody;     // the body it belongs to; null for a static collider
  Ref<Collider> thisCollider;   // the receiving side's collider
  // Points of the touch when it begins; empty when a contact ends.
  std::vector<ContactPoint> contacts;
  // This side's velocity minus the other side's, as they were before the step.
  glm::vec3 relativeVelocity{0};
};

}  // namespace platform
