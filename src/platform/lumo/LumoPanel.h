#pragma once

#include "platform/core/Component.h"

namespace platform {

// A panel of the widget toolkit: it groups the widgets below it, fades them with its alpha
// and orders them against other panels by its depth (higher draws on top and takes presses
// first). Alpha multiplies down through nested panels. An alpha of 0 hides but still lets
// the widgets take presses; a disabled panel hides its widgets and they take none.
class LumoPanel : public Component {
 public:
  float alpha = 1.0f;
  int depth = 0;

  // `alpha` times the final alpha of the panel above, each clamped to 0..1 (an overshooting
  // tween must not brighten what is below).
  float FinalAlpha() const;
  // The panel at or above `go`, or null.
  static LumoPanel* NearestTo(const GameObject& go);
};

}  // namespace platform
