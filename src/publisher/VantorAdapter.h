#pragma once

#include "messaging/MediatorKinetra.h"
#include "publisher/VantorMessages.h"

namespace Publisher::Vantor {

// Turns the Vantor records into events of the hub's event service and sends each at once.
// It subscribes in its creation step, so it hears the records that other components post
// from their start-up steps. A record that arrives before the hub has initialised is
// dropped with a warning.
class VantorAdapter : public Tolvane::MediatorKinetra {
 public:
  void OnCreate() override;
  void SubscribeToMediator();

 private:
  void OnLevelStart(const Messages::LevelStart& message);
  void OnLevelFinish(const Messages::LevelFinish& message);
};

}  // namespace Publisher::Vantor
