#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics2d/PhysicsMaterial2D.h"

namespace platform {
class GameObject;
class SpringJoint2D;
}  // namespace platform

// A soft blob: a centre body and a ring of small rim bodies, held together by springs from
// the centre to each rim body (twice: one anchored at the centre, one at the rim body's
// starting spot) and from each rim body to the one before it. The outline is drawn through
// the Spline on this object; a tap anywhere toggles between the big and the small size.
class BlobGenerator : public platform::Component {
 public:
  // The layer the blob's bodies are on.
  static constexpr int kBodyLayer = 8;

  platform::Ref<platform::GameObject> center;
  std::vector<platform::Ref<platform::GameObject>> points;  // the rim, in creation order
  std::vector<platform::Ref<platform::SpringJoint2D>> radialJoints;
  std::vector<platform::Ref<platform::SpringJoint2D>> outerRadialJoints;
  std::vector<platform::Ref<platform::SpringJoint2D>> hoopJoints;
  bool generated = false;
  bool shrinked = false;
  int quality = 10;  // rim bodies
  float blobRadiusSmall = 0.3f;
  float blobRadiusBig = 1;
  float pointRadius = 0.05f;
  float centerRadius = 0.1f;
  float centerDampingRatio = 0.03f;
  float centerFrequency = 10;
  float pointDampingRatio = 0.03f;
  float pointFrequency = 10;
  platform::Asset<platform::PhysicsMaterial2D> material;

  void OnStart() override;
  void OnFrame() override;

  // Builds the blob at its big size as children of this object, after Clear().
  void Generate();
  // Destroys every child of this object at once and empties the lists.
  void Clear();
  // Flips `shrinked` and tweens every spring's rest distance to the new size over 0.3 s.
  void ToggleSize();

  // The chord between two neighbouring rim bodies: 2 * radius * sin(pi / quality).
  static float CalculateSegmentSize(int quality, float radius);

 private:
  platform::GameObject& CreateBody(const std::string& name, float radius,
                                   const glm::vec3& localPosition);
};
