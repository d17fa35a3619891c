#include "race/LevelLint.h"

#include <cmath>
#include <cstdio>

#include <glm/glm.hpp>

#include "helpers/SceneTools.h"
#include "messaging/MultiplyTrigger.h"
#include "platform/content/FieldCodec.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "race/FinishPickup.h"
#include "race/MoneyPickup.h"
#include "race/ProjectLayers.h"
#include "race/TrackPath.h"
#include "race/TrackProgress.h"

namespace {

// How far past a road box's edge a thing still counts as on the road, m: a coin on the
// kerb is fine, one a car cannot reach is not.
constexpr float kEdgeTolerance = 0.3f;
// The centre line is walked in steps of this many metres to find the gaps in the road.
constexpr float kPathStep = 0.25f;

std::string Place(const glm::vec3& p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
  return text;
}

// The road's boxes in world space, to ask whether a spot lies over the road.
class Road {
 public:
  explicit Road(platform::GameObject& track) {
    for (platform::BoxCollider* box : track.GetComponentsInChildren<platform::BoxCollider>(true)) {
      if (box->isTrigger || box->gameObject().layer() != kLayerTrack) continue;
      boxes_.push_back(box);
      toLocal_.push_back(glm::inverse(box->transform().localToWorldMatrix()));
    }
  }

  const std::vector<platform::BoxCollider*>& boxes() const { return boxes_; }

  // Whether the spot is over (or under) a road box, heights aside: what stands on a ramp
  // is over it too.
  bool Under(const glm::vec3& world, float tolerance = kEdgeTolerance) const {
    for (size_t i = 0; i < boxes_.size(); ++i) {
      const glm::vec3 local = glm::vec3(toLocal_[i] * glm::vec4(world, 1)) - boxes_[i]->center;
      const glm::vec3 half = boxes_[i]->size * 0.5f;
      if (std::abs(local.x) <= half.x + tolerance && std::abs(local.z) <= half.z + tolerance)
        return true;
    }
    return false;
  }

 private:
  std::vector<platform::BoxCollider*> boxes_;
  std::vector<glm::mat4> toLocal_;
};

// The world spot that stands for a thing: its collider's centre, or its own place.
glm::vec3 SpotOf(platform::GameObject& go) {
  if (auto* collider = go.GetComponent<platform::Collider>())
    return go.transform().TransformPoint(collider->center);
  return go.transform().position();
}

void CheckOnRoad(platform::GameObject& level, const Road& road, std::vector<LintFault>& faults) {
  auto check = [&](platform::GameObject& go, const std::string& what) {
    const glm::vec3 spot = SpotOf(go);
    if (!road.Under(spot))
      faults.push_back(
          {platform::HierarchyPath(go), what + " is off the road: no road under " + Place(spot)});
  };
  for (auto* gate : level.GetComponentsInChildren<MultiplyTrigger>(true))
    check(gate->gameObject(), "gate x" + std::to_string(gate->multiplier));
  for (auto* coin : level.GetComponentsInChildren<MoneyPickup>(true))
    check(coin->gameObject(), "coin");
  for (auto* finish : level.GetComponentsInChildren<FinishPickup>(true))
    check(finish->gameObject(), "finish");
  // An obstacle is the topmost object of its layer (a breakable wall, not each piece).
  std::vector<platform::GameObject*> obstacles;
  SceneTools::FindRecursive(level.transform(), [&](platform::Transform& t) {
    platform::GameObject& go = t.gameObject();
    const platform::Transform* parent = t.parent();
    if (go.layer() == kLayerObstacle && (!parent || parent->gameObject().layer() != kLayerObstacle))
      obstacles.push_back(&go);
    return false;  // keep walking
  });
  for (platform::GameObject* go : obstacles) check(*go, "obstacle");
}

// Each road box must be drawn: by a renderer of its own, or by one whose box holds the road
// box's middle (a road drawn as one long mesh).
void CheckDrawn(platform::GameObject& level, platform::GameObject& track, const Road& road,
                std::vector<LintFault>& faults) {
  std::vector<platform::Bounds> drawn;
  for (auto* renderer : level.GetComponentsInChildren<platform::MeshRenderer>(true))
    drawn.push_back(renderer->worldBounds());
  std::vector<platform::BoxCollider*> hidden;
  for (platform::BoxCollider* box : road.boxes()) {
    if (box->gameObject().GetComponent<platform::MeshRenderer>()) continue;
    glm::vec3 middle = box->transform().TransformPoint(box->center);
    bool seen = false;
    for (const platform::Bounds& b : drawn) {
      // Heights aside: a flat road mesh has no height to hold the box's middle.
      const glm::vec3 lo = b.min(), hi = b.max();
      seen = seen || (middle.x >= lo.x && middle.x <= hi.x && middle.z >= lo.z && middle.z <= hi.z);
    }
    if (!seen) hidden.push_back(box);
  }
  if (hidden.empty()) return;
  if (hidden.size() == road.boxes().size()) {
    faults.push_back(
        {platform::HierarchyPath(track), "the road has no renderers: the level plays invisibly"});
    return;
  }
  for (platform::BoxCollider* box : hidden)
    faults.push_back({platform::HierarchyPath(box->gameObject()),
                      "road piece without a renderer: a car drives on "
                      "nothing to be seen"});
}

// Walks the centre line for stretches with no road under it: each is a jump, and a jump a
// car cannot cross in kLongestJumpSeconds at its usual speed loses every car on it.
void CheckJumps(const TrackPath& path, const Road& road, std::vector<LintFault>& faults) {
  // The world points taken once: the walk asks for a point every step.
  const TrackProgress line(path);
  const float length = line.Length();
  const float longest = kLongestJumpSeconds * kCarSpeed;
  float gapStart = -1;
  for (float d = 0; d <= length + kPathStep / 2; d += kPathStep) {
    const bool over = d > length || road.Under(line.PointAt(d), 0);
    if (!over && gapStart < 0) gapStart = d;
    if (over && gapStart >= 0) {
      const float gap = d - gapStart;
      if (gap > longest) {
        char text[192];
        std::snprintf(text, sizeof text,
                      "a jump of %.1f m from %.1f m along the centre line: about %.1f s in the "
                      "air at %.1f m/s, more than the %.0f s a car may fly",
                      gap, gapStart, gap / kCarSpeed, kCarSpeed, kLongestJumpSeconds);
        faults.push_back({platform::HierarchyPath(path.gameObject()), text});
      }
      gapStart = -1;
    }
  }
}

}  // namespace

std::vector<LintFault> LintLevel(platform::GameObject& level) {
  std::vector<LintFault> faults;
  platform::Transform* trackT = level.transform().Find("Track");
  if (!trackT) {
    faults.push_back({platform::HierarchyPath(level), "no \"Track\": the level has no road"});
    return faults;
  }
  platform::GameObject& track = trackT->gameObject();
  const Road road(track);
  if (road.boxes().empty()) {
    faults.push_back({platform::HierarchyPath(track),
                      "the track has no road boxes (box colliders on the layer "
                      "\"Track\")"});
    return faults;
  }
  CheckOnRoad(level, road, faults);
  CheckDrawn(level, track, road, faults);
  const TrackPath* path = track.GetComponent<TrackPath>();
  if (!path || path->points.size() < 2) {
    faults.push_back({platform::HierarchyPath(track),
                      "no TrackPath of two points or more: nothing follows the road"});
  } else {
    CheckJumps(*path, road, faults);
  }
  return faults;
}
