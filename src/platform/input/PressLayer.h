#pragma once

#include <glm/glm.hpp>

namespace platform {

class GameObject;

// One UI as the press router sees it: it tells which of its elements is topmost at a point
// and hands presses and releases to that element's components. The router asks the layers
// from the highest priority down and gives the press to the first element found, so one
// press reaches exactly one element over all UIs.
class PressLayer {
 public:
  virtual ~PressLayer() = default;

  // Layers that draw over others have a higher priority and are asked first.
  virtual int priority() const = 0;
  // The topmost element of this UI that takes a press at `position` (pixels, origin bottom
  // left), or null.
  virtual GameObject* HitTest(glm::vec2 position, glm::ivec2 screenSize) = 0;
  virtual void Press(GameObject& target) = 0;
  // The pointer moved to `position` while the press on `target` is held.
  virtual void Drag(GameObject& /*target*/, glm::vec2 /*position*/) {}
  // `over`: the release happened while the pointer was still over the target, so the press
  // and this release make a click.
  virtual void Release(GameObject& target, bool over) = 0;
};

}  // namespace platform
