#pragma once

#include "platform/core/Component.h"

namespace Tolvane {

// Sets the alpha of the widget-toolkit sprites on its object and its active children once,
// at start-up: texture sprites first, then atlas sprites. Sprites that appear later keep
// their own alpha.
class LumoSetSpritesAlpha : public platform::Component {
 public:
  float target = 1.0f;

  void OnStart() override;
};

}  // namespace Tolvane
