#pragma once

// Private to the physics2d module: only its own .cpp files include this header, so it may
// include Box2D. The public headers (PhysicsWorld2D.h and the components) stay free of
// Box2D, so code using the module never compiles against it.

#include <cstdint>
#include <limits>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/Shape2D.h"

namespace platform {

class Collider2D;
class GameObject;
class SpringJoint2D;

// One Box2D body and what it stands for: a Rigidbody2D with the colliders that move with
// it, or a static collider's own body.
struct Body2DSim {
  b2Body* body = nullptr;
  GameObject* object = nullptr;      // whose transform places the body
  Rigidbody2D* rigidbody = nullptr;  // null: a static collider's own body
  std::vector<Collider2D*> colliders;
  uint64_t syncedVersion = 0;  // the transform's version after the last sync or write-back
  int layer = 0;
  bool massDirty = true;
  // What the Box2D body was last given.
  // NaN compares unequal to everything, so the first application sets every value.
  struct Applied {
    RigidbodyType2D type = RigidbodyType2D::Static;
    float mass = std::numeric_limits<float>::quiet_NaN();
    float gravityScale = std::numeric_limits<float>::quiet_NaN();
    float drag = std::numeric_limits<float>::quiet_NaN();
    float angularDrag = std::numeric_limits<float>::quiet_NaN();
  } applied;
};

// The fixtures of one collider on its body.
struct Collider2DSim {
  Collider2D* collider = nullptr;
  Body2DSim* owner = nullptr;
  std::vector<b2Fixture*> fixtures;
  Shape2D shape;
  Placement2D placement;
  float friction = 0;
  float bounciness = 0;
};

// One Box2D distance joint and what it was made from.
struct Joint2DSim {
  SpringJoint2D* joint = nullptr;
  b2DistanceJoint* b2joint = nullptr;
  Rigidbody2D* bodyA = nullptr;
  Rigidbody2D* bodyB = nullptr;  // null: anchored to a world point
  glm::vec2 localAnchorA{0};
  glm::vec2 localAnchorB{0};
  float length = 0;
  float stiffness = 0;
  float damping = 0;
  bool rigid = false;
};

}  // namespace platform
