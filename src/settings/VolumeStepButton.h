#pragma once

#include "platform/core/Component.h"

// One of the "-" and "+" buttons beside the effects volume: a click moves the volume by
// `step`, kept within 0 .. 1 and on whole hundredths, so that ten steps of 0.1 land on 1
// exactly and the label never shows 99%.
class VolumeStepButton : public platform::Component {
 public:
  float step = 0.1f;

  void OnCreate() override;
  void Step() const;
};
