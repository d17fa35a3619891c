#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

// A plain coloured rectangle of the engine UI, filling its object's UiRect. Its drawn alpha
// is `color.a` times the alpha groups above it. It takes no presses by itself.
class UiImage : public Component {
 public:
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace platform
