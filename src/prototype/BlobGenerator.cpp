/*
 * Builds a centre body and a ring of rim bodies joined by springs, then redraws the outline from
 * the bodies' current positions each frame. Generate fills the lists that OnFrame and ToggleSize
 * work through, and Clear empties them. ToggleSize changes only the springs' rest distances; the
 * physics then moves the bodies. The `generated` flag decides whether OnStart builds and whether
 * OnFrame does anything.
 */
#include "prototype/BlobGenerator.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "gui/RequireComponent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/PointerInput.h"
#include "platform/physics2d/CircleCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics2d/SpringJoint2D.h"
#include "platform/render/Spline.h"
#include "platform/tween/Tweens.h"

namespace {

constexpr float kToggleSeconds = 0.3f;

// The joint lives on `on` and pulls towards the rigid body of `to`, so both objects need their
// bodies before this is called. The rest distance is not set here.
platform::SpringJoint2D& AddSpring(platform::GameObject& on, platform::GameObject& to,
                                   float dampingRatio, float frequency) {
  auto& spring = on.AddComponent<platform::SpringJoint2D>();
  spring.SetConnectedBody(to.GetComponent<platform::Rigidbody2D>());
  spring.dampingRatio = dampingRatio;
  spring.frequency = frequency;
  return spring;
}

void TweenDistances(const std::vector<platform::Ref<platform::SpringJoint2D>>& springs,
                    float distance) {
  for (const platform::Ref<platform::SpringJoint2D>& ref : springs) {
    platform::SpringJoint2D* spring = ref.get();
    if (!spring) continue;  // destroyed since: nothing left to tween
    // Both lambdas copy the Ref, because they run after this loop has ended and the list it came
    // from may have been emptied by then.
    platform::Tweens::To([ref] { return ref->distance; }, [ref](float d) { ref->distance = d; },
                         distance, kToggleSeconds)
        ->SetTarget(*spring);
  }
}

}  // namespace

void BlobGenerator::OnStart() {
  // A blob loaded with `generated` set keeps the bodies and springs its lists refer to and is not
  // built again.
  if (!generated) Generate();
}

void BlobGenerator::OnFrame() {
  if (!generated) return;
  if (platform::PointerInput::Of(*gameObject().engine()).state().pressedThisFrame) ToggleSize();

  auto& spline = Tolvane::GUI::RequireComponent<platform::Spline>(*this, "Spline");
  std::vector<glm::vec3> outline;
  outline.reserve(points.size() + 1);
  for (size_t i = 0; i < points.size(); ++i) {
    platform::GameObject* point = points[i].get();
    if (!point)
      throw std::runtime_error("missing rim body " + std::to_string(i) + " of the blob \"" +
                               gameObject().name() + "\"");
    outline.push_back(point->transform().position());
  }
  // Guarded because back() on an empty vector is undefined, and the rim list may be empty.
  if (!outline.empty()) outline.push_back(outline.back());
  spline.SetPoints(outline, platform::SplineSpace::World);
  spline.SetClosed(true);
}

void BlobGenerator::Clear() {
  // The children are gathered first, since destroying them changes the list being walked. Holding
  // them as Refs lets the loop skip one that disappeared along with an earlier one.
  std::vector<platform::GameObject*> children;
  for (platform::Transform* child : transform().children())
    children.push_back(&child->gameObject());
  std::vector<platform::Ref<platform::GameObject>> doomed(children.begin(), children.end());
  for (const platform::Ref<platform::GameObject>& child : doomed)
    if (child) gameObject().engine()->DestroyImmediate(*child);
  points = {};
  radialJoints = {};
  outerRadialJoints = {};
  hoopJoints = {};
}

void BlobGenerator::Generate() {
  // A rim needs three bodies to enclose anything; fewer would tie a body to itself.
  if (quality < 3)
    throw std::invalid_argument("BlobGenerator.quality must be 3 or more, got " +
                                std::to_string(quality));
  // Comes after the check, so a rejected quality leaves the existing blob standing.
  Clear();
  generated = true;
  platform::GameObject& middle = CreateBody("Center", centerRadius, glm::vec3(0));
  center = &middle;
  for (int i = 0; i < quality; ++i) {
    // With quality 4 and radius 1 the angles 0, 90, 180 and 270 degrees give (0,1), (1,0), (0,-1)
    // and (-1,0).
    const float angle = static_cast<float>(i) * 2 * glm::pi<float>() / static_cast<float>(quality);
    // Point0 straight above the centre, the ring running clockwise.
    const glm::vec3 at(std::sin(angle) * blobRadiusBig, std::cos(angle) * blobRadiusBig, 0);
    points.emplace_back(CreateBody("Point" + std::to_string(i), pointRadius, at));
  }
  // A second loop, because the first rim body is tied to the last, which must exist by then.
  for (int i = 0; i < quality; ++i) {
    platform::GameObject& rim = *points[i];
    // Adding quality keeps the index from going negative: with 10 bodies, i = 0 gives 9, whereas
    // -1 % 10 is -1 in C++.
    platform::GameObject& previous = *points[(i + quality - 1) % quality];
    radialJoints.emplace_back(&AddSpring(middle, rim, centerDampingRatio, centerFrequency));
    auto& outer = AddSpring(middle, rim, centerDampingRatio, centerFrequency);
    // The centre body sits at the local origin, so the rim body's local position also serves as a
    // point in the centre's space. Both ends of this spring therefore start at the same spot.
    outer.anchor = glm::vec2(rim.transform().localPosition());
    outerRadialJoints.emplace_back(&outer);
    hoopJoints.emplace_back(&AddSpring(rim, previous, pointDampingRatio, pointFrequency));
  }
}

void BlobGenerator::ToggleSize() {
  shrinked = !shrinked;
  const float radius = shrinked ? blobRadiusSmall : blobRadiusBig;
  TweenDistances(radialJoints, radius);
  // This spring is anchored on the big circle, so its rest distance is the gap to the new one.
  // With radii 1 and 0.3, shrinking sets 0.3 for the radial springs, 0.7 here and about 0.185
  // between 10 neighbours; growing back sets 1, 0 and about 0.618.
  TweenDistances(outerRadialJoints, shrinked ? blobRadiusBig - blobRadiusSmall : 0.0f);
  TweenDistances(hoopJoints, CalculateSegmentSize(quality, radius));
}

// Half the chord is the side opposite half the angle between neighbours, hence the sine of pi /
// quality. With 6 bodies the chord equals the radius.
float BlobGenerator::CalculateSegmentSize(int quality, float radius) {
  return 2 * radius * std::sin(glm::pi<float>() / static_cast<float>(quality));
}

// The object is fully set up while detached and only then handed to the engine, which owns it from
// there on; callers get a plain reference.
platform::GameObject& BlobGenerator::CreateBody(const std::string& name, float radius,
                                                const glm::vec3& localPosition) {
  auto go = platform::GameObject::CreateDetached(name);
  go->SetLayer(kBodyLayer);
  go->transform().SetLocalPosition(localPosition);
  go->AddComponent<platform::Rigidbody2D>().material = material;
  go->AddComponent<platform::CircleCollider2D>().radius = radius;
  return gameObject().engine()->Adopt(std::move(go), &transform());
}
