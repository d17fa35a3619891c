#pragma once

#include "platform/core/Component.h"

namespace Tolvane::Helpers {

// Fixes the application's target frame rate when it is created.
class SetTargetFramerate : public platform::Component {
 public:
  int targetFrameRate = 60;

  void OnCreate() override;
};

}  // namespace Tolvane::Helpers
