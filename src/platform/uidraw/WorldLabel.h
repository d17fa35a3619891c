#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

// Text shown over the 3D world at the point where its object (moved by `offset`, in world
// units) appears through the main camera: a gate's "x2" rides with the gate. It is drawn
// under the widget toolkit's screens, nearer labels over farther ones, and not at all when
// the point is behind the camera or there is no main camera. It takes no presses.
//
// `fontSize` is in UI units of a screen 1920 units high (as the game's widget roots), so it
// keeps its share of the screen on any window. With a `referenceDistance` the text is that
// size at that distance from the camera and grows as the camera comes nearer, like the
// object it belongs to; 0 keeps it one size at any distance.
class WorldLabel : public Component {
 public:
  static constexpr float kVirtualHeight = 1920.0f;

  std::string text;
  int fontSize = 120;
  bool bold = true;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec3 offset{0.0f, 0.0f, 0.0f};
  float referenceDistance = 0.0f;
  // A label whose point is on the screen but whose text would run over its left or right
  // edge slides in until the text is whole (a gate seen at the edge, as on the title).
  bool keepOnScreen = true;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
