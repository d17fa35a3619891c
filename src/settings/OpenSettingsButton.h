#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class SettingsScreen;

namespace platform {
class GameObject;
}

// Binds the widget button on its object to opening the settings screen over the screens in
// `hideWhileOpen`.
class OpenSettingsButton : public platform::Component {
 public:
  platform::Ref<SettingsScreen> screen;
  std::vector<platform::Ref<platform::GameObject>> hideWhileOpen;

  void OnCreate() override;
};
