#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class GameEndController;

// Binds the widget button on its object to the end screen's return to the main menu.
class ToMainMenuButton : public platform::Component {
 public:
  platform::Ref<GameEndController> gameEnd;

  void OnCreate() override;
};
