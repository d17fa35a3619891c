#pragma once

#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"
#include "platform/content/FieldCodec.h"

namespace platform {

// Surface response of 2D colliders: a shared asset file (`{"friction": 0.4, "bounciness": 0}`)
// or a value written inline where a field takes one. Two touching surfaces combine the way
// Box2D does: friction by the square root of the product, bounciness by the larger one.
struct PhysicsMaterial2D {
  static constexpr float kDefaultFriction = 0.4f;
  static constexpr float kDefaultBounciness = 0.0f;

  float friction = kDefaultFriction;
  float bounciness = kDefaultBounciness;
};

// The material from a JSON object: unknown keys and values out of range (friction 0 .. 10,
// bounciness 0 .. 1) are content errors naming `file` and `objectPath`.
PhysicsMaterial2D ReadPhysicsMaterial2D(const nlohmann::json& j, const ReadContext& at);

// A material field takes an asset path, an inline object or null (none).
template <>
struct FieldCodec<Asset<PhysicsMaterial2D>> : CopyByValue<Asset<PhysicsMaterial2D>> {
  static void Read(const nlohmann::json& j, Asset<PhysicsMaterial2D>& out, const ReadContext& ctx);
  static nlohmann::json Write(const Asset<PhysicsMaterial2D>& value, const WriteContext& ctx);
};

// Makes material files loadable as Asset<PhysicsMaterial2D>.
void RegisterPhysicsMaterial2DLoader();

}  // namespace platform
