#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class CarController;

// Moves the main camera: a showcase pose with a slight bob before the race, then a smoothed
// follow of the peloton that zooms out as the peloton stretches.
class CameraController : public platform::Component {
 public:
  platform::Ref<CarController> carController;
  glm::vec3 camPos{0};
  glm::quat lookRotation{1, 0, 0, 0};
  bool displayMode = true;
  float lerpMultiplier = 0;

  void ToRacingMode() { displayMode = false; }
  void UpdateDisplayMode();

  void OnStart() override;
  void OnPhysicsStep() override;

 private:
  void Follow();
};
