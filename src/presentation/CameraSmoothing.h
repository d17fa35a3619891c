#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/PhysicsStepper.h"

// Draws a camera that is moved in physics steps (the race camera) without judder. Steps come
// at 50 Hz and frames at 60 Hz or more, so some frames see the camera jump twice as far as
// others; the cars are drawn between their last two physics poses, and this puts the camera
// between its last two step poses in the same way, just before the frame is drawn.
//
// The pose the steps left is put back before the next step, so whatever moves the camera in
// its steps goes on from its own pose and plays the same at any frame rate. A pose set by
// anything else (a menu, a test) is left alone, and from then on smoothing starts afresh.
// Put it on the camera's object; its steps run early (execution order), before the
// steps of whatever moves the camera.
class CameraSmoothing : public platform::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnPhysicsStep() override;
  void OnLateFrame() override;

 private:
  struct Pose {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    bool operator==(const Pose&) const = default;
  };

  // Runs after every step's hooks, so it sees the pose the step left.
  class StepRecorder : public platform::PhysicsStepper {
   public:
    explicit StepRecorder(CameraSmoothing& owner) : owner_(owner) {}
    void Simulate(float) override { owner_.RecordStep(); }

   private:
    CameraSmoothing& owner_;
  };

  Pose Current() const;
  void Apply(const Pose& pose);
  void RecordStep();

  StepRecorder recorder_{*this};
  bool registered_ = false;
  bool haveSteps_ = false;  // from_ and to_ hold two step poses
  bool drawnApplied_ = false;
  Pose from_;
  Pose to_;
  Pose drawn_;
};
