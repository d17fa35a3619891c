/*
 * Walks the object list in slices of perFrame, one slice a frame, and switches each object by its
 * place relative to a point set back from the camera. index remembers where the next slice starts.
 * Going past the end resets it, and the walk starts over on the next frame.
 */
#include "race/ObjectsController.h"

#include "platform/core/GameObject.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "race/Deactivatable.h"

void ObjectsController::OnFrame() {
  if (objects.empty()) return;
  platform::Camera* camera = platform::Camera::Main();
  if (!camera) throw std::runtime_error("missing main camera");
  const glm::vec3 f = platform::SafeNormalize(camera->forward());
  const glm::vec3 c = camera->position();
  const glm::vec3 R = c - f * cameraOcclusionPlaneOffset;

  int i = 0;
  for (; i < perFrame; ++i) {
    // With 70 objects and 30 a frame, a round takes three frames: 0 to 29, 30 to 59, then 60 to 69
    // and the reset.
    const size_t j = static_cast<size_t>(index + i);
    if (j >= objects.size()) {
      index = 0;
      return;
    }
    Deactivatable* o = objects[j].get();
    if (!o) continue;  // destroyed with its level
    platform::GameObject& go = o->gameObject();
    const glm::vec3 p = go.transform().position();
    // Height is left out of this test but counts in the distance below.
    const float ahead = f.x * (p.x - R.x) + f.z * (p.z - R.z);
    const float d = glm::distance(R, p);
    if (go.activeSelf()) {
      if (ahead < 0 || d > activeDistance) go.SetActive(false);
    } else if (ahead >= 0 && d <= activeDistance && !o->completelyDisabled) {
      go.SetActive(true);
      if (o->forceSleepAfterActivate)
        for (platform::Rigidbody* body : go.GetComponentsInChildren<platform::Rigidbody>())
          body->Sleep();
    }
  }
  index += perFrame;
}
