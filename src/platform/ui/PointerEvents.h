#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

// The engine UI's pointer-event component: entries run when a press lands on its object's
// rectangle (pointer down) and when that press is released (pointer up), in the order added.
class PointerEvents : public Component {
 public:
  void AddPointerDown(std::function<void()> entry) { onPointerDown.push_back(std::move(entry)); }
  void AddPointerUp(std::function<void()> entry) { onPointerUp.push_back(std::move(entry)); }
  void PointerDown() {
    const auto entries = onPointerDown;
    for (const auto& e : entries) e();
  }
  void PointerUp() {
    const auto entries = onPointerUp;
    for (const auto& e : entries) e();
  }

  std::vector<std::function<void()>> onPointerDown;
  std::vector<std::function<void()>> onPointerUp;
};

}  // namespace platform
