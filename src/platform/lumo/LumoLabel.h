#pragma once

#include <string>

#include "platform/lumo/LumoWidget.h"

namespace platform {

// A line of text of the widget toolkit.
class LumoLabel : public LumoWidget {
 public:
  std::string text;
};

}  // namespace platform
