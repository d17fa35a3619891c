#pragma once

#include "platform/core/Component.h"

namespace platform {

// A panel of the widget toolkit: it groups the widgets below it, fades them with its alpha
// and orders them against other panels by its depth (higher draws on top and takes presses
// first).
class LumoPanel : public Component {
 public:
  float alpha = 1.0f;
  int depth = 0;
};

}  // namespace platform
