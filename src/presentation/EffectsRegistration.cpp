#include "presentation/EffectsRegistration.h"

#include <string>

#include "platform/content/ComponentRegistry.h"
#include "presentation/EasyEffects.h"
#include "presentation/GameEffectsController.h"
#include "presentation/ParticleSystemDefinition.h"

namespace platform {

// An effect definition in content: {"particleSystem": "effects/sparks-1.json", "name":
// "sparks-1"}; the template is a prefab path or {"object": "path"} as for pools. Keys left
// out keep their defaults.
template <>
struct FieldCodec<Tolvane::ParticleSystemDefinition> {
  using Definition = Tolvane::ParticleSystemDefinition;

  static void Read(const nlohmann::json& j, Definition& out, const ReadContext& ctx) {
    ctx.ExpectObject(j);
    for (const auto& [key, value] : j.items()) {
      const ReadContext field = ctx.WithField(ctx.field() + "." + key);
      if (key == "particleSystem") {
        FieldCodec<ObjectTemplate>::Read(value, out.particleSystem, field);
      } else if (key == "name") {
        FieldCodec<std::string>::Read(value, out.name, field);
      } else {
        ctx.Fail("unknown key \"" + key +
                 "\" of an effect definition (one of: \"particleSystem\", \"name\")");
      }
    }
  }
  static void Copy(const Definition& from, Definition& to, const CopyContext& ctx) {
    FieldCodec<ObjectTemplate>::Copy(from.particleSystem, to.particleSystem, ctx);
    to.name = from.name;
  }
  static nlohmann::json Write(const Definition& value, const WriteContext& ctx) {
    return {{"particleSystem", FieldCodec<ObjectTemplate>::Write(value.particleSystem, ctx)},
            {"name", value.name}};
  }
};

}  // namespace platform

void RegisterEffectComponents() {
  // The running list and the pools are made at start-up and are not content.
  platform::RegisterComponent<Tolvane::EasyEffects>("EasyEffects")
      .Field("definitions", &Tolvane::EasyEffects::definitions)
      .Order(-300);
  platform::RegisterComponent<GameEffectsController>("GameEffectsController")
      .Field("speedParticles", &GameEffectsController::speedParticles)
      // A world position, as a transform's own bounds.
      .Field("prevCameraPos", &GameEffectsController::prevCameraPos, -1e5, 1e5)
      .Field("ee", &GameEffectsController::ee);
}
