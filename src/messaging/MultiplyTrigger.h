#pragma once

#include "platform/core/Component.h"

// A gate on the track. Its trigger volume and looks are level content; cars recognise it and
// the spawner answers it with `multiplier` - 1 new cars for each car that enters.
class MultiplyTrigger : public platform::Component {
 public:
  int multiplier = 2;
};
