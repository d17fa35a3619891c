#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"

namespace Tolvane {

// A follow camera for test scenes: it keeps the camera at `offset` from the target and
// looking at the target moved by `lookAtOffset`, easing toward that pose a fraction of the
// way every frame. Without a target the pose is the origin looking along world forward.
class SimpleCameraController : public platform::Component {
 public:
  platform::Ref<platform::Camera> camera;  // none: the main camera
  platform::Ref<platform::GameObject> target;
  glm::vec3 lookAtOffset{0.0f, 0.0f, 0.0f};
  glm::vec3 offset{10.0f, 10.0f, -10.0f};
  bool setInstantAtStart = true;
  float lerpAmount = 0.1f;  // of the remaining way per frame, clamped to 0 .. 1
  bool lerpLookPoint = false;
  float lerpLookPointAmount = 0.1f;
  glm::vec3 curLookPoint{0.0f, 0.0f, 1.0f};

  // Where the camera wants to be and the point it wants to look at, in world space.
  glm::vec3 WantedPosition() const;
  glm::vec3 WantedLookPoint() const;

  void OnStart() override;
  void OnFrame() override;

 private:
  // The camera to move; throws naming what is missing when there is neither.
  platform::Camera& CameraToMove() const;
};

}  // namespace Tolvane
