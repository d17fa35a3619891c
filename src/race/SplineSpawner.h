#pragma once

#include <glm/glm.hpp>

#include "platform/content/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// Level-authoring settings for laying objects along a spline; the running game removes it.
class SplineSpawner : public platform::Component {
 public:
  float step = 1;
  platform::Asset<platform::GameObject> object;
  glm::vec3 offset{0};
  platform::Ref<platform::GameObject> parent;

  void OnStart() override;
};
