/*
 * Supplies the component types, layers and fixture path that the content tests share.
 * RegisterContentTestTypes ties the C++ members to the names used in JSON, and has to run before
 * such content is read, copied or described by field. It may be called repeatedly, since
 * registering a type again replaces its fields.
 */
#pragma once

#include "platform/content/SceneFile.h"

#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/Asset.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/math/MathUtil.h"

// Component types the content tests load, copy and print; one field of every built-in kind.
namespace content_test {

// RegisterContentTestTypes repeats these numbers beside the names, so both places must change
// together.
enum class MoverMode { SLOW = 0, FAST = 1, REVERSE = 2 };

// Not registered itself: its field reaches the content only through ContentMover, which shows that
// inherited members can be registered.
class MoverBase : public platform::Component {
 public:
  float speed = 1;  // registered through the derived type
};

// A field that the JSON leaves out keeps the default given here, and the tests compare against
// several of them, such as the label "none" and the direction (0, 1, 0).
class ContentMover : public MoverBase {
 public:
  int count = 7;
  bool flag = false;
  std::string label = "none";
  glm::vec2 offset{0};
  glm::vec3 direction{0, 1, 0};
  glm::vec4 color{1};
  // GLM's constructor takes w first, so this is the identity rotation.
  glm::quat turn{1, 0, 0, 0};
  MoverMode mode = MoverMode::SLOW;
  platform::Ref<platform::GameObject> target;
  platform::Ref<ContentMover> buddy;
  std::vector<platform::Ref<platform::GameObject>> waypoints;
  std::vector<float> weights;
  // std::vector<bool> packs its elements into bits and hands out proxies, so code written for bool
  // references does not fit it.
  std::vector<bool> flags;
  platform::Asset<platform::GameObject> prefab;
  platform::Bounds box;
  platform::ObjectTemplate spawn;
};

// Counts creation hooks, to show that loading and copying run them through the engine.
class ContentProbe : public platform::Component {
 public:
  std::string note;
  // One counter for the whole test program, and nothing resets it, so tests remember its value and
  // compare the difference.
  static inline int created = 0;
  void OnCreate() override { ++created; }
};

// Never registered: copying it must fail by name.
class UnregisteredThing : public platform::Component {};

inline constexpr int kCarLayer = 30;
inline constexpr int kTrackLayer = 31;

inline void RegisterContentTestTypes() {
  platform::UseContentScenes();
  platform::Layers::Define(kCarLayer, "ContentCar");
  platform::Layers::Define(kTrackLayer, "ContentTrack");
  platform::RegisterEnum<MoverMode>({{"SLOW", 0}, {"FAST", 1}, {"REVERSE", 2}});
  platform::RegisterComponent<ContentMover>("ContentMover")
      .Field("speed", &ContentMover::speed)
      .Field("count", &ContentMover::count)
      .Field("flag", &ContentMover::flag)
      .Field("label", &ContentMover::label)
      .Field("offset", &ContentMover::offset)
      .Field("direction", &ContentMover::direction)
      .Field("color", &ContentMover::color)
      .Field("turn", &ContentMover::turn)
      .Field("mode", &ContentMover::mode)
      .Field("target", &ContentMover::target)
      .Field("buddy", &ContentMover::buddy)
      .Field("waypoints", &ContentMover::waypoints)
      .Field("weights", &ContentMover::weights)
      .Field("flags", &ContentMover::flags)
      .Field("prefab", &ContentMover::prefab)
      .Field("box", &ContentMover::box)
      .Field("spawn", &ContentMover::spawn);
  platform::RegisterComponent<ContentProbe>("ContentProbe").Field("note", &ContentProbe::note);
}

// __FILE__ names this header whichever test includes it, so the fixtures are found beside it. If
// the compiler was given a relative path, the result depends on the working directory.
inline std::string FixtureDir() {
  return (std::filesystem::path(__FILE__).parent_path() / "fixtures").string();
}

}  // namespace content_test
