#pragma once

#include <string>

#include "platform/lumo/LumoWidget.h"

namespace platform {

enum class LumoTextAlignment { Left, Center, Right };

// A line of text of the widget toolkit, drawn inside its widget rectangle with its colour.
class LumoLabel : public LumoWidget {
 public:
  std::string text;
  int fontSize = 40;  // UI units from the top of a line to the next
  LumoTextAlignment alignment = LumoTextAlignment::Center;
  bool bold = false;  // the bold weight of the typeface
};

}  // namespace platform
