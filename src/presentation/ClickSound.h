#pragma once

#include <string>

#include "platform/core/Component.h"

// Makes the button on its object (an engine-UI Button or a LumoButton) click audibly: every
// click plays `sound` on the EasySounds of `soundsObject`. A sound that cannot play is
// logged and the click goes on.
class ClickSound : public platform::Component {
 public:
  std::string soundsObject = "EasySounds";
  std::string sound = "button";
  float volume = 1;

  void OnStart() override;
  void Play();
};
