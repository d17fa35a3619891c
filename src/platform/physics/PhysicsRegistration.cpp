/*
 * Ties the physics components and the physics material asset to the content system. One function
 * hands over the JSON loader for materials, then registers each component under its content name
 * with its fields and, for the numeric ones, their limits. The three collider shapes declare their
 * own dimensions first and then pass their registration to a shared template for the common
 * fields. The material loader rejects unknown keys, then reads each number through one
 * range-checking helper.
 */
#include "platform/physics/PhysicsRegistration.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BreakablePiece.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform {
namespace {

// Colliders: a size or radius of zero or below makes no shape; past a transform's own bounds
// the solver loses its precision.
constexpr double kMinSize = 1e-3;
constexpr double kMaxWorldUnits = 1e5;

// Frictions past 10 glue anything in place; a bounciness past 1 gains energy at each bounce.
float ReadFraction(const nlohmann::json& j, const char* key, float fallback, double max,
                   const std::string& path) {
  auto it = j.find(key);
  // A missing key is not an error, and the fallback is returned without a range check.
  if (it == j.end()) return fallback;
  const ReadContext at(path, "", key);
  detail::CheckRange(*it, detail::ValueRange{0, max}, at);
  return ReadFloat(*it, at);
}

std::shared_ptr<PhysicsMaterial> LoadPhysicsMaterial(const nlohmann::json& j,
                                                     const std::string& path) {
  if (!j.is_object()) throw ContentError(path, "", "", "a physics material is a JSON object");
  // Keys are checked before any value is read, so a misspelt one throws instead of quietly leaving
  // its default in place.
  for (const auto& [key, value] : j.items()) {
    if (key != "dynamicFriction" && key != "staticFriction" && key != "bounciness")
      throw ContentError(path, "", key, "unknown key of a physics material");
  }
  auto m = std::make_shared<PhysicsMaterial>();
  m->dynamicFriction = ReadFraction(j, "dynamicFriction", m->dynamicFriction, 10, path);
  // Falls back to the dynamic friction just read, so this must stay after the line above: with
  // only "dynamicFriction": 0.2 given, both become 0.2, not 0.6.
  m->staticFriction = ReadFraction(j, "staticFriction", m->dynamicFriction, 10, path);
  m->bounciness = ReadFraction(j, "bounciness", m->bounciness, 1, path);
  return m;
}

// The fields every collider shape shares.
template <class T>
void AddColliderFields(ComponentRegistration<T>& r) {
  r.Field("center", &T::center, -kMaxWorldUnits, kMaxWorldUnits)
      .Field("isTrigger", &T::isTrigger)
      .Field("material", &T::material);
}

}  // namespace

void RegisterPhysicsComponents() {
  RegisterAssetLoader<PhysicsMaterial>(LoadPhysicsMaterial, "physics material");
  RegisterComponent<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass, 1e-3, 1e5)
      .Field("drag", &Rigidbody::drag, 0, 1000)
      .Field("angularDrag", &Rigidbody::angularDrag, 0, 1000)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity, 0, 1e4);
  auto box = RegisterComponent<BoxCollider>("BoxCollider")
                 .Field("size", &BoxCollider::size, kMinSize, kMaxWorldUnits);
  AddColliderFields(box);
  auto sphere = RegisterComponent<SphereCollider>("SphereCollider")
                    .Field("radius", &SphereCollider::radius, kMinSize, kMaxWorldUnits);
  AddColliderFields(sphere);
  // Unlike the radius, the height has a lower limit of 0 rather than kMinSize.
  auto capsule = RegisterComponent<CapsuleCollider>("CapsuleCollider")
                     .Field("radius", &CapsuleCollider::radius, kMinSize, kMaxWorldUnits)
                     .Field("height", &CapsuleCollider::height, 0, kMaxWorldUnits)
                     .Field("direction", &CapsuleCollider::direction, 0, 2);
  AddColliderFields(capsule);
  RegisterComponent<BreakablePiece>("BreakablePiece");
}

}  // namespace platform
