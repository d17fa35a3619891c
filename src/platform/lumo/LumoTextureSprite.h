#pragma once

#include <string>

#include "platform/lumo/LumoWidget.h"

namespace platform {

// A widget that shows one whole image file, stretched over its rectangle and tinted (and
// faded) by its colour.
class LumoTextureSprite : public LumoWidget {
 public:
  std::string texture;  // image path under content/
};

}  // namespace platform
