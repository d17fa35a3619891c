#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

// Press and release handlers of the widget toolkit: a press that lands on this object's
// widget (the topmost under the pointer) runs `onPress`; its release runs `onRelease`.
class LumoEvents : public Component {
 public:
  void Press() {
    const auto handlers = onPress;
    for (const auto& h : handlers) h();
  }
  void Release() {
    const auto handlers = onRelease;
    for (const auto& h : handlers) h();
  }

  std::vector<std::function<void()>> onPress;
  std::vector<std::function<void()>> onRelease;
};

}  // namespace platform
