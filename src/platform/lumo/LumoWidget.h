#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/input/ScreenRect.h"

namespace platform {

class LumoPanel;
class LumoRoot;

// A rectangle of the widget toolkit, `size` wide and high in UI units, placed by its
// object's transform at `pivot` (0..1 in each axis). Within one panel, higher depth draws on
// top. Labels and sprites are widgets.
//
// Anchored to the screen, a widget ignores its size and transform and covers the region
// `anchorMin` .. `anchorMax` of the screen (0..1 on each axis), grown by the offsets (UI
// units; `offsetMin` moves the lower-left corner, `offsetMax` the upper-right one). With the
// defaults it fills the screen on any window shape, as a fullscreen mask or touch target
// must.
class LumoWidget : public Component {
 public:
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  int depth = 0;
  glm::vec2 size{100.0f, 100.0f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  bool anchorToScreen = false;
  glm::vec2 anchorMin{0.0f, 0.0f};
  glm::vec2 anchorMax{1.0f, 1.0f};
  glm::vec2 offsetMin{0.0f, 0.0f};
  glm::vec2 offsetMax{0.0f, 0.0f};

  // The alpha it is drawn with: its colour's alpha times its panel's final alpha.
  float FinalAlpha() const;
  LumoPanel* panel() const;
  LumoRoot* root() const;
  // Where it is on a screen of this size, in pixels (origin bottom left); none when it is
  // under no root.
  std::optional<ScreenRect> PixelRect(glm::ivec2 screenSize) const;
};

}  // namespace platform
