#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class LumoButton;
}  // namespace platform

// The settings screen, one object shown over whichever screen opened it (the title, the
// pause menu). Opening hides the screens it covers, so their own buttons (the engine UI's
// draw over the widgets and take presses first) cannot be reached through it; "back" hides
// it and shows them again.
class SettingsScreen : public platform::Component {
 public:
  platform::Ref<platform::LumoButton> backButton;

  // Shows the screen and hides those of `covered` that are shown. Does nothing while open.
  void Open(const std::vector<platform::Ref<platform::GameObject>>& covered);
  // Hides the screen and shows again what it hid (what still exists).
  void Back();
  bool isOpen() const;

  void OnCreate() override;

 private:
  std::vector<platform::Ref<platform::GameObject>> hidden_;
};
