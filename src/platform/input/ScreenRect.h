#pragma once

#include <glm/glm.hpp>

namespace platform {

// An axis-aligned rectangle of the screen in pixels, origin at the bottom left: the space of
// the pointer's position, in which both UIs report where their elements are.
struct ScreenRect {
  glm::vec2 min{0};
  glm::vec2 max{0};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  // Edges included, so a press on the last pixel row of a fullscreen element still lands.
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  // The rectangle through two opposite corners given in any order.
  static ScreenRect FromCorners(glm::vec2 a, glm::vec2 b) {
    return {glm::min(a, b), glm::max(a, b)};
  }
};

}  // namespace platform
