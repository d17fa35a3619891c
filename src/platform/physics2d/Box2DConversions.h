#pragma once

// Private to the physics2d module (it includes Box2D; see Physics2DSimRecords.h).

#include <box2d/box2d.h>
#include <glm/glm.hpp>

#include "platform/physics2d/Rigidbody2D.h"

namespace platform {

inline b2Vec2 ToB2(glm::vec2 v) {
  return {v.x, v.y};
}

inline glm::vec2 ToGlm(const b2Vec2& v) {
  return {v.x, v.y};
}

inline b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Dynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      break;
  }
  return b2_staticBody;
}

}  // namespace platform
