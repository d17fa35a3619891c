/*
 * Turns JSON content into curves and particle settings, and writes them back. Registration ties
 * each component field to a key and, for many numbers, a range; a field whose type is a settings
 * struct goes through that struct's codec, which hands a list of names, member pointers and ranges
 * to ReadMembers or WriteMembers. Curves have their own reader, because missing tangents can be
 * worked out only once every key is read and sorted. RegisterRenderComponents is the entry point.
 */
#include "platform/render/RenderRegistration.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/content/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Spline.h"

namespace platform {
namespace {

using json = nlohmann::json;

// Distances, speeds and sizes, as a transform's own bounds; particles a frame can still draw.
constexpr double kMaxWorldUnits = 1e5;
constexpr double kMaxParticles = 1e5;

template <class S, class F>
struct Member {
  const char* name;
  F S::*field;
  std::optional<detail::ValueRange> range;  // the numbers of the member lie in it
};

template <class S, class F>
Member<S, F> M(const char* name, F S::*field) {
  return {name, field, std::nullopt};
}
template <class S, class F>
Member<S, F> M(const char* name, F S::*field, double min, double max) {
  return {name, field, detail::ValueRange{min, max}};
}

template <class S, class F>
void ReadMember(const json& value, S& out, const Member<S, F>& member, const ReadContext& ctx) {
  if (member.range) detail::CheckRange(value, *member.range, ctx);
  FieldCodec<F>::Read(value, out.*(member.field), ctx);
}

// A settings struct as a JSON object of its fields; keys left out keep their values.
template <class S, class... F>
void ReadMembers(const json& j, S& out, const ReadContext& ctx, Member<S, F>... members) {
  ctx.ExpectObject(j);
  for (const auto& [key, value] : j.items()) {
    // The fold tries the members in order and stops at the first match; the comma turns the void
    // ReadMember call into true. For a burst's "count", the "time" comparison gives false, then
    // the "count" one reads the value with ".count" added to the context's field path.
    const bool known =
        ((key == members.name
              ? (ReadMember(value, out, members, ctx.WithField(ctx.field() + "." + key)), true)
              : false) ||
         ...);
    // Values go straight into out, so keys met before an unknown one have already been stored. For
    // "size" in a burst the names listed are "time", "count".
    if (!known) {
      std::string names;
      ((names += std::string(names.empty() ? "" : ", ") + "\"" + members.name + "\""), ...);
      ctx.Fail("unknown key \"" + key + "\" (one of: " + names + ")");
    }
  }
}

// Every listed member is written, defaults included, and ranges are ignored. The names must match
// those given to ReadMembers, or the output would be refused as unknown keys when read back.
template <class S, class... F>
json WriteMembers(const S& in, const WriteContext& ctx, Member<S, F>... members) {
  json out = json::object();
  ((out[members.name] = FieldCodec<F>::Write(in.*(members.field), ctx)), ...);
  return out;
}

// One curve key: [time, value] or [time, value, inTangent, outTangent]; true when the
// tangents were given.
bool ReadKey(const json& j, CurveKey& key, const ReadContext& ctx) {
  // Three numbers are refused: a key gives both tangents or neither. The indexing below relies on
  // this check, as j[2] and j[3] exist only in the longer form.
  if (!j.is_array() || (j.size() != 2 && j.size() != 4))
    ctx.Fail("a curve key is [time, value] or [time, value, inTangent, outTangent]");
  for (const json& n : j)
    if (!n.is_number()) ctx.Fail("a curve key holds numbers only");
  key.time = ReadFloat(j[0], ctx.WithElement(0));
  key.value = ReadFloat(j[1], ctx.WithElement(1));
  if (j.size() == 2) return false;
  key.inTangent = ReadFloat(j[2], ctx.WithElement(2));
  key.outTangent = ReadFloat(j[3], ctx.WithElement(3));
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
  // Keys sharing a time keep their listed order, so [1, 0], [1, 5] stays a step up from 0 to 5; an
  // unstable sort could swap them.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.key.time < b.key.time; });
  // Takes positions in the sorted list, a before b, so span is never negative. Two keys at the
  // same time get slope 0 instead of a division by zero.
  auto slope = [&](size_t a, size_t b) {
    const float span = entries[b].key.time - entries[a].key.time;
    return span > 0 ? (entries[b].key.value - entries[a].key.value) / span : 0.0f;
  };
  std::vector<CurveKey> keys;
  keys.reserve(entries.size());
  const size_t n = entries.size();
  for (size_t i = 0; i < n; ++i) {
    CurveKey key = entries[i].key;
    // A lone key has no segment to take a slope from, and slope(0, 1) would read past the end, so
    // it keeps CurveKey's own tangents.
    if (!entries[i].hasTangents && n > 1) {
      // The first and last keys have a segment on one side only and use it for both tangents. For
      // [0, 0], [1, 2], [3, 2] the slopes are 2 and 0: the keys get 2 and 2, then 2 and 0, then 0
      // and 0.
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
    out = Curve::Constant(ReadFloat(j, ctx));
  } else if (j.is_array()) {
    ReadKeys(j, out, ctx);
  } else if (j.is_object()) {
    // Unknown keys are looked for first, so a misspelt {"key": []} is reported by that name and
    // not as a missing "keys".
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

// Whatever form was read, the object form with four numbers per key is written. Slopes worked out
// by ReadKeys thus become explicit tangents, and reading them back keeps them as they are.
json FieldCodec<Curve>::Write(const Curve& curve, const WriteContext&) {
  json keys = json::array();
  for (const CurveKey& k : curve.keys())
    keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
  return {{"keys", keys}};
}

// ---------------------------------------------------------------- particle settings

void FieldCodec<ParticleBurst>::Read(const json& j, ParticleBurst& out, const ReadContext& ctx) {
  ReadMembers(j, out, ctx, M("time", &ParticleBurst::time, 0, 3600),
              M("count", &ParticleBurst::count, 0, kMaxParticles));
}
json FieldCodec<ParticleBurst>::Write(const ParticleBurst& v, const WriteContext& ctx) {
  return WriteMembers(v, ctx, M("time", &ParticleBurst::time), M("count", &ParticleBurst::count));
}

// One list for both directions keeps the names read and written the same; writing ignores the
// bounds. The limits on a burst's own numbers are in its codec above.
#define EMISSION_MEMBERS                                                            \
  M("enabled", &ParticleEmission::enabled),                                         \
      M("rateOverTime", &ParticleEmission::rateOverTime, 0, kMaxParticles),         \
      M("rateOverDistance", &ParticleEmission::rateOverDistance, 0, kMaxParticles), \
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
  ReadMembers(j, out, ctx, M("angle", &ParticleShape::angle, 0, 180),
              M("radius", &ParticleShape::radius, 0, kMaxWorldUnits));
}
json FieldCodec<ParticleShape>::Write(const ParticleShape& v, const WriteContext& ctx) {
  return WriteMembers(v, ctx, M("angle", &ParticleShape::angle),
                      M("radius", &ParticleShape::radius));
}

void FieldCodec<ParticleVelocityOverLifetime>::Read(const json& j,
                                                    ParticleVelocityOverLifetime& out,
                                                    const ReadContext& ctx) {
  ReadMembers(
      j, out, ctx,
      M("velocity", &ParticleVelocityOverLifetime::velocity, -kMaxWorldUnits, kMaxWorldUnits),
      M("space", &ParticleVelocityOverLifetime::space));
}
json FieldCodec<ParticleVelocityOverLifetime>::Write(const ParticleVelocityOverLifetime& v,
                                                     const WriteContext& ctx) {
  return WriteMembers(v, ctx, M("velocity", &ParticleVelocityOverLifetime::velocity),
                      M("space", &ParticleVelocityOverLifetime::space));
}

void FieldCodec<ParticleSizeOverLifetime>::Read(const json& j, ParticleSizeOverLifetime& out,
                                                const ReadContext& ctx) {
  // {"size": 0.5} alone sets a constant curve but leaves enabled as it was, which is false by
  // default.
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
  RegisterMeshHolder();
  RegisterSpline();
  RegisterMaterialAssets();
  RegisterEnum<ParticleSpace>({{"Local", static_cast<int>(ParticleSpace::Local)},
                               {"World", static_cast<int>(ParticleSpace::World)}});

  // A perspective projection breaks down at 0 and 180 degrees and with a near plane at 0, so the
  // ranges stop short of those values.
  RegisterComponent<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView, 1, 179)
      .Field("nearClipPlane", &Camera::nearClipPlane, 1e-3, kMaxWorldUnits)
      .Field("farClipPlane", &Camera::farClipPlane, 1e-2, kMaxWorldUnits)
      .Field("isMain", &Camera::isMain);

  // The bounds here cover the plain fields; the four nested structs at the end have theirs in the
  // codecs above.
  RegisterComponent<ParticleSystem>("ParticleSystem")
      .Field("duration", &ParticleSystem::duration, 0.01, 3600)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startLifetime", &ParticleSystem::startLifetime, 0, 3600)
      .Field("startSpeed", &ParticleSystem::startSpeed, -kMaxWorldUnits, kMaxWorldUnits)
      .Field("startSize", &ParticleSystem::startSize, 0, kMaxWorldUnits)
      .Field("startColor", &ParticleSystem::startColor, 0, 1)
      .Field("gravityModifier", &ParticleSystem::gravityModifier, -100, 100)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("maxParticles", &ParticleSystem::maxParticles, 0, kMaxParticles)
      .Field("emission", &ParticleSystem::emission)
      .Field("shape", &ParticleSystem::shape)
      .Field("velocityOverLifetime", &ParticleSystem::velocityOverLifetime)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
}

}  // namespace platform
