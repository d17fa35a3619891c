#include "presentation/CameraSmoothing.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

CameraSmoothing::Pose CameraSmoothing::Current() const {
  return {transform().position(), transform().rotation()};
}

void CameraSmoothing::Apply(const Pose& pose) {
  transform().SetPosition(pose.position);
  transform().SetRotation(pose.rotation);
}

void CameraSmoothing::OnEnable() {
  if (!registered_) platform::Engine::Get().AddPhysicsStepper(recorder_);
  registered_ = true;
  haveSteps_ = false;
  drawnApplied_ = false;
}

void CameraSmoothing::OnDisable() {
  if (drawnApplied_ && Current() == drawn_) Apply(to_);
  if (registered_) platform::Engine::Get().RemovePhysicsStepper(recorder_);
  registered_ = false;
  drawnApplied_ = false;
}

void CameraSmoothing::OnPhysicsStep() {
  // Back to where the last step left the camera, unless someone has moved it since.
  if (drawnApplied_ && Current() == drawn_) Apply(to_);
  drawnApplied_ = false;
}

void CameraSmoothing::RecordStep() {
  const Pose now = Current();
  from_ = haveSteps_ ? to_ : now;
  to_ = now;
  haveSteps_ = true;
}

void CameraSmoothing::OnLateFrame() {
  if (!haveSteps_) return;
  const Pose now = Current();
  if (!(now == to_ || (drawnApplied_ && now == drawn_))) {
    // Moved outside the steps: that pose is the one to show, and the next step starts over.
    haveSteps_ = false;
    drawnApplied_ = false;
    return;
  }
  const float t = platform::Engine::Get().time().fixedStepFraction;
  drawn_ = {glm::mix(from_.position, to_.position, t), glm::slerp(from_.rotation, to_.rotation, t)};
  Apply(drawn_);
  // What the transform reads back may differ in the last bit from what was written.
  drawn_ = Current();
  drawnApplied_ = true;
}
