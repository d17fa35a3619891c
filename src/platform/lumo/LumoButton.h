#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

// A button of the widget toolkit: a press and a release on its object's widget click it.
class LumoButton : public Component {
 public:
  void AddClickListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
  void Click() {
    const auto listeners = onClick;
    for (const auto& l : listeners) l();
  }

  bool interactable = true;
  std::vector<std::function<void()>> onClick;
};

}  // namespace platform
