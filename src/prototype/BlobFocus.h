#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class BlobGenerator;

// Keeps its object where the blob's centre body is, so that what follows an object named in
// content (a follow camera) can follow the blob, whose bodies are made at run time. Runs
// before the other per-frame steps, after the physics steps of the frame.
class BlobFocus : public platform::Component {
 public:
  static constexpr int kExecutionOrder = -100;

  platform::Ref<BlobGenerator> blob;

  void OnFrame() override;
};
