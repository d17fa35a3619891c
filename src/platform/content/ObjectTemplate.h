#pragma once

#include <utility>

#include "platform/content/Asset.h"
#include "platform/content/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace platform {

// What a pool or spawner copies: a prefab template from content, or an object of the scene.
// In JSON a string is a prefab path ("cars/car_red.json"), {"object": "path"} a scene
// object (a path as for references), null none.
class ObjectTemplate {
 public:
  ObjectTemplate() = default;
  ObjectTemplate(Asset<GameObject> prefab) : prefab_(std::move(prefab)) {}
  ObjectTemplate(Ref<GameObject> sceneObject) : object_(std::move(sceneObject)) {}
  explicit ObjectTemplate(GameObject& sceneObject) : object_(&sceneObject) {}

  // Null when unset or when the scene object is gone.
  const GameObject* get() const { return prefab_ ? prefab_.get() : object_.get(); }
  explicit operator bool() const { return get() != nullptr; }
  const Asset<GameObject>& prefab() const { return prefab_; }
  const Ref<GameObject>& sceneObject() const { return object_; }

 private:
  template <class>
  friend struct FieldCodec;
  Asset<GameObject> prefab_;
  Ref<GameObject> object_;
};

template <>
struct FieldCodec<ObjectTemplate> {
  static void Read(const nlohmann::json& j, ObjectTemplate& out, const ReadContext& ctx);
  static void Copy(const ObjectTemplate& from, ObjectTemplate& to, const CopyContext& ctx);
  static nlohmann::json Write(const ObjectTemplate& value, const WriteContext& ctx);
};

}  // namespace platform
