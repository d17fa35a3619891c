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

float ReadFraction(const nlohmann::json& j, const char* key, float fallback,
                   const std::string& path) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  if (!it->is_number()) throw ContentError(path, "", key, "expected a number");
  return it->get<float>();
}

std::shared_ptr<PhysicsMaterial> LoadPhysicsMaterial(const nlohmann::json& j,
                                                     const std::string& path) {
  if (!j.is_object()) throw ContentError(path, "", "", "a physics material is a JSON object");
  for (const auto& [key, value] : j.items()) {
    if (key != "dynamicFriction" && key != "staticFriction" && key != "bounciness")
      throw ContentError(path, "", key, "unknown key of a physics material");
  }
  auto m = std::make_shared<PhysicsMaterial>();
  m->dynamicFriction = ReadFraction(j, "dynamicFriction", m->dynamicFriction, path);
  m->staticFriction = ReadFraction(j, "staticFriction", m->dynamicFriction, path);
  m->bounciness = ReadFraction(j, "bounciness", m->bounciness, path);
  return m;
}

// The fields every collider shape shares.
template <class T>
void AddColliderFields(ComponentRegistration<T>& r) {
  r.Field("center", &T::center).Field("isTrigger", &T::isTrigger).Field("material", &T::material);
}

}  // namespace

void RegisterPhysicsComponents() {
  RegisterAssetLoader<PhysicsMaterial>(LoadPhysicsMaterial, "physics material");
  RegisterComponent<Rigidbody>("Rigidbody")
      .Field("mass", &Rigidbody::mass)
      .Field("drag", &Rigidbody::drag)
      .Field("angularDrag", &Rigidbody::angularDrag)
      .Field("useGravity", &Rigidbody::useGravity)
      .Field("isKinematic", &Rigidbody::isKinematic)
      .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
  auto box = RegisterComponent<BoxCollider>("BoxCollider").Field("size", &BoxCollider::size);
  AddColliderFields(box);
  auto sphere =
      RegisterComponent<SphereCollider>("SphereCollider").Field("radius", &SphereCollider::radius);
  AddColliderFields(sphere);
  auto capsule = RegisterComponent<CapsuleCollider>("CapsuleCollider")
                     .Field("radius", &CapsuleCollider::radius)
                     .Field("height", &CapsuleCollider::height)
                     .Field("direction", &CapsuleCollider::direction);
  AddColliderFields(capsule);
  RegisterComponent<BreakablePiece>("BreakablePiece");
}

}  // namespace platform
