#pragma once

#include <glm/glm.hpp>

namespace platform {

struct Time;

// The primary pointer (first mouse button or first touch) as of this frame, in pixels with
// the origin at the bottom left, and the screen size.
struct PointerState {
  bool held = false;
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  glm::vec2 position{0};
  glm::ivec2 screenSize{1080, 1920};
};

// Where pointer events come from: the SDL window, a script, or the autopilot. Poll runs once
// per frame, before the physics steps, and updates the state from every event of the frame.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Poll(PointerState& pointer, const Time& time) = 0;
};

}  // namespace platform
