#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

// Where its object stands while its LumoRoot lays a landscape window out (see
// LumoRoot::landscapeVirtualSize): the local `position`, and the `size` of the widget on the
// object (0 0 keeps it). The portrait values are the ones the object has when it turns to
// landscape; they come back when the window turns portrait again, so a portrait screen stays
// exactly as the scene lays it out. The shape is looked at when the object is shown and in
// every frame step while it is, so a hidden screen takes its place on being shown and a
// window resized at run time re-lays the screens out. Nothing else may move the object: put
// it on an object that no tween or code moves (a screen's child rather than the screen).
class LumoLandscapePlace : public Component {
 public:
  glm::vec3 position{0.0f};
  glm::vec2 size{0.0f};

  // Takes the landscape or the portrait place as a screen of this size asks.
  void Follow(glm::ivec2 screenSize);
  bool inLandscape() const { return landscape_; }

  void OnEnable() override;
  void OnFrame() override;

 private:
  bool landscape_ = false;
  glm::vec3 portraitPosition_{0.0f};
  glm::vec2 portraitSize_{0.0f};
};

}  // namespace platform
