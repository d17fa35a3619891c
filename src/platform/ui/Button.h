#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

// A clickable element of the engine's UI: a press and a release on its rectangle click it.
// Listeners run in the order they were added; a click walks the list as it stood when the
// click began.
class Button : public Component {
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
