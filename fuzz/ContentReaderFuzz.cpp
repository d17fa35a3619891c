// Feeds arbitrary bytes to the content reader as a prefab or a scene file. Broken content
// must end in a ContentError; any other exception, a crash, a hang or a sanitizer report
// is a finding. Built from the engine's content and core modules alone, with one component
// type that holds a field of every kind the reader knows.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/Asset.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/content/ObjectReader.h"
#include "platform/content/ObjectTemplate.h"
#include "platform/content/SceneFile.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/math/MathUtil.h"

namespace {

enum class ProbeMode { SLOW = 0, FAST = 1 };

class FuzzProbe : public platform::Component {
 public:
  int count = 0;
  int freeCount = 0;
  float speed = 0;
  float freeSpeed = 0;
  bool flag = false;
  std::string label;
  glm::vec2 offset{0};
  glm::vec3 direction{0};
  glm::vec4 color{1};
  glm::quat turn{1, 0, 0, 0};
  ProbeMode mode = ProbeMode::SLOW;
  platform::Bounds box;
  std::vector<float> weights;
  std::vector<glm::vec3> points;
  std::vector<bool> flags;
  platform::Ref<platform::GameObject> target;
  platform::Ref<FuzzProbe> buddy;
  std::vector<platform::Ref<platform::GameObject>> waypoints;
  platform::Asset<platform::GameObject> prefab;
  platform::ObjectTemplate spawn;
};

void Register() {
  platform::Layers::Define(8, "Car");
  platform::Layers::Define(9, "Track");
  platform::RegisterEnum<ProbeMode>({{"SLOW", 0}, {"FAST", 1}});
  platform::RegisterComponent<FuzzProbe>("FuzzProbe")
      .Field("count", &FuzzProbe::count, 0, 100)
      .Field("freeCount", &FuzzProbe::freeCount)
      .Field("speed", &FuzzProbe::speed, -1e3, 1e3)
      .Field("freeSpeed", &FuzzProbe::freeSpeed)
      .Field("flag", &FuzzProbe::flag)
      .Field("label", &FuzzProbe::label)
      .Field("offset", &FuzzProbe::offset, -10, 10)
      .Field("direction", &FuzzProbe::direction, -1, 1)
      .Field("color", &FuzzProbe::color, 0, 1)
      .Field("turn", &FuzzProbe::turn, -360, 360)
      .Field("mode", &FuzzProbe::mode)
      .Field("box", &FuzzProbe::box, -1e3, 1e3)
      .Field("weights", &FuzzProbe::weights, 0, 1)
      .Field("points", &FuzzProbe::points, -1e3, 1e3)
      .Field("flags", &FuzzProbe::flags)
      .Field("target", &FuzzProbe::target)
      .Field("buddy", &FuzzProbe::buddy)
      .Field("waypoints", &FuzzProbe::waypoints)
      .Field("prefab", &FuzzProbe::prefab)
      .Field("spawn", &FuzzProbe::spawn);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (Register(), true);
  (void)registered;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const nlohmann::json json = platform::ParseJsonText(text, "fuzz.json");
    if (json.is_object() && json.contains("objects")) {
      platform::ReadSceneJson(json, "scenes/fuzz.json");
    } else {
      platform::ReadPrefab(json, "fuzz.json");
    }
  } catch (const platform::ContentError&) {
    // Broken content, reported as it should be.
  }
  return 0;
}
