#pragma once

#include "platform/core/Component.h"

namespace platform {

// Fades everything below its object in the engine's UI: the drawn alpha of an element is
// the product of the alpha groups above it. An alpha of 0 hides, but presses still land.
class AlphaGroup : public Component {
 public:
  float alpha = 1.0f;
};

}  // namespace platform
