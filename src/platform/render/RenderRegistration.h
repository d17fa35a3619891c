#pragma once

#include <nlohmann/json.hpp>

#include "platform/content/FieldCodec.h"
#include "platform/math/Curve.h"
#include "platform/render/ParticleSystem.h"

// Content forms of the curve and of the particle settings. Include this header wherever a
// component registers a Curve field.
//
// Curve: {"keys": [[time, value, inTangent, outTangent], ...]}, or the list of keys alone, or
// a plain number for a constant. A key given as [time, value] gets the slopes of its
// neighbouring segments as tangents, so a list of such keys is a polyline.
//
// The particle settings are nested objects whose keys are the C++ field names, for example
//   "emission": {"rateOverTime": 0, "rateOverDistance": 2, "bursts": [{"time": 0, "count": 30}]}
// Keys left out keep their defaults; an unknown key is a content error naming it.
// ParticleSpace is written "Local" or "World".
namespace platform {

#define PLATFORM_RENDER_VALUE_CODEC(Type)                                         \
  template <>                                                                     \
  struct FieldCodec<Type> : CopyByValue<Type> {                                   \
    static void Read(const nlohmann::json& j, Type& out, const ReadContext& ctx); \
    static nlohmann::json Write(const Type& value, const WriteContext& ctx);      \
  };

PLATFORM_RENDER_VALUE_CODEC(Curve)
PLATFORM_RENDER_VALUE_CODEC(ParticleBurst)
PLATFORM_RENDER_VALUE_CODEC(ParticleEmission)
PLATFORM_RENDER_VALUE_CODEC(ParticleShape)
PLATFORM_RENDER_VALUE_CODEC(ParticleVelocityOverLifetime)
PLATFORM_RENDER_VALUE_CODEC(ParticleSizeOverLifetime)

#undef PLATFORM_RENDER_VALUE_CODEC

// Registers "Camera" (fieldOfView, nearClipPlane, farClipPlane, isMain) and "ParticleSystem"
// (duration, looping, playOnAwake, startLifetime, startSpeed, startSize, startColor,
// gravityModifier, simulationSpace, maxParticles, emission, shape, velocityOverLifetime,
// sizeOverLifetime) with content, and the loader of Asset<Material>.
void RegisterRenderComponents();

}  // namespace platform
