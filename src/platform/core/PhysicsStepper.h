#pragma once

namespace platform {

// A simulation the engine advances once per fixed step, after the physics-step hooks. It
// delivers its own contact and trigger hooks before returning. The 3D and the 2D physics
// worlds are the two kinds.
class PhysicsStepper {
 public:
  virtual ~PhysicsStepper() = default;
  virtual void Simulate(float dt) = 0;
};

}  // namespace platform
