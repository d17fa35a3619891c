#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

// A rectangle of the widget toolkit, `size` wide and high in UI units, placed by its
// object's transform at `pivot` (0..1 in each axis). Within one panel, higher depth draws on
// top. Labels and sprites are widgets.
class LumoWidget : public Component {
 public:
  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  int depth = 0;
  glm::vec2 size{100.0f, 100.0f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace platform
