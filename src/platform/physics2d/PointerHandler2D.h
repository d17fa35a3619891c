#pragma once

#include <glm/glm.hpp>

namespace platform {

// Where the pointer is: on screen (pixels, origin bottom left) and on the 2D physics plane
// (z = 0) as the main camera sees it.
struct PointerEvent2D {
  glm::vec2 screenPosition{0};
  glm::vec2 worldPosition{0};
};

// Implemented by components that react to the pointer on their object's 2D collider. A
// press that lands on the collider (and on no UI drawn over it) goes to every enabled
// handler of the collider's object; the drags and the release of that press go to the
// same object, even when the pointer has left the collider.
class PointerHandler2D {
 public:
  virtual ~PointerHandler2D() = default;
  virtual void OnPointerDown(const PointerEvent2D&) {}
  // The pointer moved while the press is held.
  virtual void OnPointerDrag(const PointerEvent2D&) {}
  virtual void OnPointerUp(const PointerEvent2D&) {}
};

}  // namespace platform
