#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/lumo/LumoLabel.h"

// The in-game overlay: the number of the level being played.
class UIManager : public platform::Component {
 public:
  platform::Ref<platform::LumoLabel> levelLabel;

  // "#" and the level's number counted from 1: index 0 shows "#1", index 41 "#42".
  void SetLevel(int i);
};
