#pragma once

#include <string>

#include "platform/core/Component.h"

// Shows the effects volume on the label of its object as "<caption>: <percent>%".
class VolumeLabel : public platform::Component {
 public:
  std::string caption = "Effects volume";

  void OnEnable() override;
  void OnFrame() override;

 private:
  void ShowValue();
};
