/*
 * Turns JSON into 2D physics materials and back. A material file, through the registered loader,
 * and an inline object, through the field codec, both end in ReadPhysicsMaterial2D, so they pass
 * the same key and range checks. A string in a field goes to LoadAsset instead. The asset's path
 * later decides what Write produces: the path itself, or an object with both values when the path
 * is empty.
 */
#include "platform/physics2d/PhysicsMaterial2D.h"

#include <memory>
#include <string>

#include "platform/content/ComponentRegistry.h"

namespace platform {
namespace {

// Frictions past 10 glue anything in place; a bounciness past 1 gains energy at each bounce.
constexpr double kMaxFriction = 10;
constexpr double kMaxBounciness = 1;

// A missing key keeps `fallback`. Errors name the nested field: inside a field "material", the key
// "friction" is reported as "material.friction", at the top level as plain "friction".
float ReadMember(const nlohmann::json& j, const char* key, float fallback, double max,
                 const ReadContext& at) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  const ReadContext member = at.WithField(at.field().empty() ? key : at.field() + "." + key);
  detail::CheckRange(*it, detail::ValueRange{0, max}, member);
  return ReadFloat(*it, member);
}

}  // namespace

PhysicsMaterial2D ReadPhysicsMaterial2D(const nlohmann::json& j, const ReadContext& at) {
  at.ExpectObject(j);
  // Checked before any value is read, so a misspelt key is an error and does not silently leave
  // the default in place.
  for (const auto& [key, value] : j.items())
    if (key != "friction" && key != "bounciness")
      at.Fail("unknown key \"" + key + "\" of a 2D physics material");
  PhysicsMaterial2D m;
  m.friction = ReadMember(j, "friction", m.friction, kMaxFriction, at);
  m.bounciness = ReadMember(j, "bounciness", m.bounciness, kMaxBounciness, at);
  return m;
}

void FieldCodec<Asset<PhysicsMaterial2D>>::Read(const nlohmann::json& j,
                                                Asset<PhysicsMaterial2D>& out,
                                                const ReadContext& ctx) {
  if (j.is_null()) {
    out = {};
  } else if (j.is_object()) {
    // An inline value is an asset of its own, shared by the copies of this component.
    out = Asset<PhysicsMaterial2D>(
        std::make_shared<const PhysicsMaterial2D>(ReadPhysicsMaterial2D(j, ctx)), "");
  } else {
    // Whatever is neither null nor an object has to be an asset path.
    ctx.ExpectString(j);
    try {
      out = LoadAsset<PhysicsMaterial2D>(j.get<std::string>());
    } catch (const ContentError& e) {
      ctx.Rethrow(e);
    }
  }
}

nlohmann::json FieldCodec<Asset<PhysicsMaterial2D>>::Write(const Asset<PhysicsMaterial2D>& value,
                                                           const WriteContext&) {
  if (!value) return nullptr;
  if (!value.path().empty()) return value.path();
  return {{"friction", value->friction}, {"bounciness", value->bounciness}};
}

void RegisterPhysicsMaterial2DLoader() {
  RegisterAssetLoader<PhysicsMaterial2D>(
      [](const nlohmann::json& j, const std::string& path) {
        return std::make_shared<PhysicsMaterial2D>(ReadPhysicsMaterial2D(j, ReadContext(path)));
      },
      "2D physics material");
}

}  // namespace platform
