#pragma once

#include "platform/core/Component.h"

// Marks a level object that the ObjectsController switches on near the camera and off
// when far or passed.
class Deactivatable : public platform::Component {
 public:
  bool completelyDisabled = false;  // a collected pickup never comes back
  bool forceSleepAfterActivate = false;
};
