#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Deactivatable;

// Keeps only the level objects near and ahead of the camera active, examining at most
// `perFrame` of them per frame, so a long level costs little per frame.
class ObjectsController : public platform::Component {
 public:
  float activeDistance = 70;
  float cameraOcclusionPlaneOffset = 15;
  std::vector<platform::Ref<Deactivatable>> objects;
  int index = 0;
  int perFrame = 30;

  void SetObjects(std::vector<platform::Ref<Deactivatable>> objs) { objects = std::move(objs); }
  void OnFrame() override;
};
