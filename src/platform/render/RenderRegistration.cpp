#include "platform/render/RenderRegistration.h"

#include <algorithm>
#include <string>

#include "platform/content/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace platform {
namespace {

using json = nlohmann::json;

template <class S, class F>
struct Member {
  const char* name;
  F S::*field;
};

template <class S, class F>
Member<S, F> M(const char* name, F S::*field) {
  return {name, field};
}

// A settings struct as a JSON object of its fields; keys left out keep their values.
template <class S, class... F>
void ReadMembers(const json& j, S& out, const ReadContext& ctx, Member<S, F>... members) {
  ctx.ExpectObject(j);
  for (const auto& [key, value] : j.items()) {
    const bool known =
        ((key == members.name ? (FieldCodec<F>::Read(value, out.*(members.field),
                                                     ctx.WithField(ctx.field() + "." + key)),
                                 true)
                              : false) ||
         ...);
    if (!known) {
      std::string names;
      ((names += std::string(names.empty() ? "" : ", ") + "\"" + members.name + "\""), ...);
      ctx.Fail("unknown key \"" + key + "\" (one of: " + names + ")");
    }
  }
}

template <class S, class... F>
json WriteMembers(const S& in, const WriteContext& ctx, Member<S, F>... members) {
  json out = json::object();
  ((out[members.name] = FieldCodec<F>::Write(in.*(members.field), ctx)), ...);
  return out;
}

// One curve key: [time, value] or [time, value, inTangent, outTangent]; true when the
// tangents were given.
bool ReadKey(const json& j, CurveKey& key, const ReadContext& ctx) {
  if (!j.is_array() || (j.size() != 2 && j.size() != 4))
    ctx.Fail("a curve key is [time, value] or [time, value, inTangent, outTangent]");
  for (const json& n : j)
    if (!n.is_number()) ctx.Fail("a curve key holds numbers only");
  key.time = j[0].get<float>();
  key.value = j[1].get<float>();
  if (j.size() == 2) return false;
  key.inTangent = j[2].get<float>();
  key.outTangent = j[3].get<float>();
  return true;
}

void ReadKeys(const json& list, Curve& out, const ReadContext& ctx) {
  ctx.ExpectArray(list);
  struct Entry {
    CurveKey key;
    bool hasTangents;
  };
  std::vector<Entry> entries(list.size());
  for (size_t i = 0; i < list.size(); ++i)
    entries[i].hasTangents = ReadKey(list[i], entries[i].key, ctx.WithElement(i));
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.key.time < b.key.time; });
  auto slope = [&](size_t a, size_t b) {
    const float span = entries[b].key.time - entries[a].key.time;
    return span > 0 ? (entries[b].key.value - entries[a].key.value) / span : 0.0f;
  };
  std::vector<CurveKey> keys;
  keys.reserve(entries.size());
  const size_t n = entries.size();
  for (size_t i = 0; i < n; ++i) {
    CurveKey key = entries[i].key;
    if (!entries[i].hasTangents && n > 1) {
      key.inTangent = i > 0 ? slope(i - 1, i) : slope(0, 1);
      key.outTangent = i + 1 < n ? slope(i, i + 1) : slope(n - 2, n - 1);
    }
    keys.push_back(key);
  }
  out = Curve(std::move(keys));
}

}  // namespace

// ---------------------------------------------------------------- curve

void FieldCodec<Curve>::Read(const json& j, Curve& out, const ReadContext& ctx) {
  if (j.is_number()) {
    out = Curve::Constant(j.get<float>());
  } else if (j.is_array()) {
    ReadKeys(j, out, ctx);
  } else if (j.is_object()) {
    for (const auto& [key, value] : j.items())
      if (key != "keys") ctx.Fail("unknown key \"" + key + "\" (a curve has \"keys\")");
    auto keys = j.find("keys");
    if (keys == j.end()) ctx.Fail("a curve needs \"keys\"");
    ReadKeys(*keys, out, ctx.WithField(ctx.field() + ".keys"));
  } else {
    ctx.Fail(std::string(
                 "expected a curve (an object with \"keys\", a list of keys or a number), got ") +
             j.type_name());
  }
}

json FieldCodec<Curve>::Write(const Curve& curve, const WriteContext&) {
  json keys = json::array();
  for (const CurveKey& k : curve.keys())
    keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
  return {{"keys", keys}};
}

// ---------------------------------------------------------------- particle settings

void FieldCodec<ParticleBurst>::Read(const json& j, ParticleBurst& out, const ReadContext& ctx) {
  ReadMembers(j, out, ctx, M("time", &ParticleBurst::time), M("count", &ParticleBurst::count));
}
json FieldCodec<ParticleBurst>::Write(const ParticleBurst& v, const WriteContext& ctx) {
  return WriteMembers(v, ctx, M("time", &ParticleBurst::time), M("count", &ParticleBurst::count));
}

#define EMISSION_MEMBERS                                                                        \
  M("enabled", &ParticleEmission::enabled), M("rateOverTime", &ParticleEmission::rateOverTime), \
      M("rateOverDistance", &ParticleEmission::rateOverDistance),                               \
      M("bursts", &ParticleEmission::bursts)

void FieldCodec<ParticleEmission>::Read(const json& j, ParticleEmission& out,
                                        const ReadContext& ctx) {
  ReadMembers(j, out, ctx, EMISSION_MEMBERS);
}
json FieldCodec<ParticleEmission>::Write(const ParticleEmission& v, const WriteContext& ctx) {
  return WriteMembers(v, ctx, EMISSION_MEMBERS);
}

#undef EMISSION_MEMBERS

void FieldCodec<ParticleShape>::Read(const json& j, ParticleShape& out, const ReadContext& ctx) {
  ReadMembers(j, out, ctx, M("angle", &ParticleShape::angle), M("radius", &ParticleShape::radius));
}
json FieldCodec<ParticleShape>::Write(const ParticleShape& v, const WriteContext& ctx) {
  return WriteMembers(v, ctx, M("angle", &ParticleShape::angle),
                      M("radius", &ParticleShape::radius));
}

void FieldCodec<ParticleVelocityOverLifetime>::Read(const json& j,
                                                    ParticleVelocityOverLifetime& out,
                                                    const ReadContext& ctx) {
  ReadMembers(j, out, ctx, M("velocity", &ParticleVelocityOverLifetime::velocity),
              M("space", &ParticleVelocityOverLifetime::space));
}
json FieldCodec<ParticleVelocityOverLifetime>::Write(const ParticleVelocityOverLifetime& v,
                                                     const WriteContext& ctx) {
  return WriteMembers(v, ctx, M("velocity", &ParticleVelocityOverLifetime::velocity),
                      M("space", &ParticleVelocityOverLifetime::space));
}

void FieldCodec<ParticleSizeOverLifetime>::Read(const json& j, ParticleSizeOverLifetime& out,
                                                const ReadContext& ctx) {
  ReadMembers(j, out, ctx, M("enabled", &ParticleSizeOverLifetime::enabled),
              M("size", &ParticleSizeOverLifetime::size));
}
json FieldCodec<ParticleSizeOverLifetime>::Write(const ParticleSizeOverLifetime& v,
                                                 const WriteContext& ctx) {
  return WriteMembers(v, ctx, M("enabled", &ParticleSizeOverLifetime::enabled),
                      M("size", &ParticleSizeOverLifetime::size));
}

// ---------------------------------------------------------------- registration

void RegisterRenderComponents() {
  RegisterMeshRenderer();
  RegisterMaterialAssets();
  RegisterEnum<ParticleSpace>({{"Local", static_cast<int>(ParticleSpace::Local)},
                               {"World", static_cast<int>(ParticleSpace::World)}});

  RegisterComponent<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("isMain", &Camera::isMain);

  RegisterComponent<ParticleSystem>("ParticleSystem")
      .Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startColor", &ParticleSystem::startColor)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("emission", &ParticleSystem::emission)
      .Field("shape", &ParticleSystem::shape)
      .Field("velocityOverLifetime", &ParticleSystem::velocityOverLifetime)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
}

}  // namespace platform
