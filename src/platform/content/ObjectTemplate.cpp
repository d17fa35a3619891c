/*
 * Reads, copies and writes the choice between a prefab and a scene object as one JSON value. Read
 * resets the target first, so null clears an earlier choice and at most one of the two members is
 * set afterwards.
 */
#include "platform/content/ObjectTemplate.h"

namespace platform {

void FieldCodec<ObjectTemplate>::Read(const nlohmann::json& j, ObjectTemplate& out,
                                      const ReadContext& ctx) {
  out = ObjectTemplate();
  if (j.is_null()) return;
  if (j.is_string()) {
    FieldCodec<Asset<GameObject>>::Read(j, out.prefab_, ctx);
    return;
  }
  if (!j.is_object() || j.size() != 1 || !j.contains("object"))
    ctx.Fail(std::string("expected a prefab path or {\"object\": path}, got ") + j.type_name());
  FieldCodec<Ref<GameObject>>::Read(j["object"], out.object_, ctx);
}

void FieldCodec<ObjectTemplate>::Copy(const ObjectTemplate& from, ObjectTemplate& to,
                                      const CopyContext& ctx) {
  to.prefab_ = from.prefab_;
  FieldCodec<Ref<GameObject>>::Copy(from.object_, to.object_, ctx);
}

nlohmann::json FieldCodec<ObjectTemplate>::Write(const ObjectTemplate& value,
                                                 const WriteContext& ctx) {
  // The prefab is asked first, in the same order as get(), so the file names the object that a
  // spawner would copy.
  if (value.prefab_) return value.prefab_.path();
  if (!value.object_) return nullptr;
  return {{"object", ctx.ObjectPath(value.object_.get())}};
}

}  // namespace platform
