#pragma once

#include <glm/glm.hpp>

#include "platform/input/PressLayer.h"
#include "platform/physics2d/PointerHandler2D.h"

namespace platform {

class Engine;

// The 2D physics scene as a press layer: the pointer's pixel is turned into a point on the
// z = 0 plane by the main camera, and the press goes to the object of the topmost 2D
// collider there (the one nearest the camera; of equal depth, the one made last) when that
// object has a PointerHandler2D. Below the UI layers, so UI drawn over the scene keeps its
// presses.
class Physics2DPressLayer : public PressLayer {
 public:
  static constexpr int kPriority = -100;

  // The layer of `engine`'s press router, both added the first time they are needed.
  static Physics2DPressLayer& Of(Engine& engine);

  int priority() const override { return kPriority; }
  GameObject* HitTest(glm::vec2 position, glm::ivec2 screenSize) override;
  void Press(GameObject& target) override;
  void Drag(GameObject& target, glm::vec2 position) override;
  void Release(GameObject& target, bool over) override;

 private:
  // The pointer at `position` as handlers see it; false without a main camera or when the
  // pixel's ray misses the plane.
  bool ToEvent(glm::vec2 position, glm::ivec2 screenSize, PointerEvent2D& out) const;

  Engine* engine_ = nullptr;  // set by Of
  PointerEvent2D last_;       // where the pointer was at the last hit test or drag
};

}  // namespace platform
