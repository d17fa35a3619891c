#pragma once

#include "platform/core/Component.h"

namespace platform {

// Marks one piece of a breakable obstacle. The piece's Rigidbody sleeps from each
// activation until something hits it; then it scatters as an ordinary body.
class BreakablePiece : public Component {
 public:
  void OnEnable() override;
};

}  // namespace platform
