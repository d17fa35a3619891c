#pragma once

#include "messaging/Mediator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Tolvane {

// Base of every component that talks through the bus. Its creation step finds the scene's
// Mediator; derived components that override OnCreate call this one first.
class MediatorKinetra : public platform::Component {
 public:
  void OnCreate() override;

 protected:
  platform::Ref<Mediator> mediator;
};

}  // namespace Tolvane
