#pragma once

#include <string>

#include "platform/lumo/LumoWidget.h"

namespace platform {

// A widget that shows one named sprite of an atlas (many small images packed in one),
// stretched over its rectangle and tinted (and faded) by its colour.
class LumoAtlasSprite : public LumoWidget {
 public:
  std::string atlas;  // atlas path under content/
  std::string spriteName;
};

}  // namespace platform
