#pragma once

namespace platform {

// Surface response of a collider. Colliders share one material asset; a collider without a
// material uses the defaults below. Two touching surfaces combine by averaging.
struct PhysicsMaterial {
  static constexpr float kDefaultFriction = 0.6f;
  static constexpr float kDefaultBounciness = 0.0f;

  float dynamicFriction = kDefaultFriction;
  // Kept for content; the solver has one friction coefficient and uses dynamicFriction.
  float staticFriction = kDefaultFriction;
  float bounciness = kDefaultBounciness;
};

}  // namespace platform
