#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/content/Asset.h"
#include "platform/content/ContentError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/math/MathUtil.h"

namespace platform {

class ReferenceScope;

// Where a value is being read from: the file, the object path and the field, so that every
// error names them, plus the file's reference scope, which resolves object paths once the
// whole file is built (a reference may point at an object further down the file).
class ReadContext {
 public:
  explicit ReadContext(std::string file, std::string objectPath = {}, std::string field = {},
                       ReferenceScope* scope = nullptr);

  const std::string& file() const { return *file_; }
  const std::string& objectPath() const { return *objectPath_; }
  const std::string& field() const { return field_; }
  ReferenceScope* scope() const { return scope_; }

  ReadContext WithObject(std::string objectPath) const;
  ReadContext WithField(std::string field) const;
  ReadContext WithElement(size_t index) const;  // "field[index]"

  [[noreturn]] void Fail(const std::string& message) const;
  // An error of another file this one refers to (a prefab, an asset): keeps the place of the
  // fault and adds where the reference stands.
  [[noreturn]] void Rethrow(const ContentError& nested) const;

  // Fail with "expected <what>, got <JSON type>" unless the value has that kind.
  void ExpectNumber(const nlohmann::json& j) const;
  void ExpectInteger(const nlohmann::json& j) const;
  void ExpectBool(const nlohmann::json& j) const;
  void ExpectString(const nlohmann::json& j) const;
  void ExpectObject(const nlohmann::json& j) const;
  void ExpectArray(const nlohmann::json& j) const;
  void ExpectNumbers(const nlohmann::json& j, size_t count) const;  // [n, n, ...] of that size

  // Calls `resolve` with the object at `path` once the file is built; a path that leads
  // nowhere is a ContentError naming this place. Fails at once outside a file with objects.
  using Resolve = std::function<void(GameObject& target, const ReadContext& ctx)>;
  void DeferReference(std::string path, Resolve resolve) const;

 private:
  // Shared by every context of the file and of the object: a field's context copies two
  // pointers, not the whole path (which made long paths cost their length per field).
  std::shared_ptr<const std::string> file_;
  std::shared_ptr<const std::string> objectPath_;
  std::string field_;
  ReferenceScope* scope_;
};

// Copying a tree of objects: maps each original object and component inside the copied tree
// to its copy, so references inside the tree move to the copy and others stay as they are.
class CopyContext {
 public:
  CopyContext() = default;
  explicit CopyContext(const std::unordered_map<const Object*, Object*>* copies)
      : copies_(copies) {}

  template <class T>
  T* Remap(T* original) const {
    if (!original || !copies_) return original;
    auto it = copies_->find(static_cast<const Object*>(original));
    return it == copies_->end() ? original : dynamic_cast<T*>(it->second);
  }

 private:
  const std::unordered_map<const Object*, Object*>* copies_ = nullptr;
};

// The names from the top of the object's hierarchy down to it, joined by '/'.
std::string HierarchyPath(const GameObject& go);

// Writing values for debug prints; references are written as paths from `root`.
class WriteContext {
 public:
  explicit WriteContext(const GameObject* root = nullptr) : root_(root) {}
  // null for none, "." for the root, "A/B" below it, {"outside": "Top/A"} elsewhere.
  nlohmann::json ObjectPath(const GameObject* target) const;

 private:
  const GameObject* root_;
};

// How one field type is read from JSON, copied between live objects and written for debug
// prints. Specialise it for a new field type with three static functions:
//   static void Read(const nlohmann::json&, T& out, const ReadContext&);
//   static void Copy(const T& from, T& to, const CopyContext&);
//   static nlohmann::json Write(const T&, const WriteContext&);
// Value types can inherit Copy from CopyByValue<T>.
template <class T>
struct FieldCodec {
  static_assert(!std::is_same_v<T, T>,
                "this field type has no platform::FieldCodec; specialise one for it");
};

template <class T>
struct CopyByValue {
  static void Copy(const T& from, T& to, const CopyContext&) { to = from; }
};

// The numbers every codec reads: a value that does not fit the type is an error, never a
// wrapped integer or a float turned infinite (4294967298 is not an int 2, 1e300 no float).
float ReadFloat(const nlohmann::json& j, const ReadContext& ctx);
int ReadInt(const nlohmann::json& j, const ReadContext& ctx);

#define PLATFORM_VALUE_CODEC(Type)                                                \
  template <>                                                                     \
  struct FieldCodec<Type> : CopyByValue<Type> {                                   \
    static void Read(const nlohmann::json& j, Type& out, const ReadContext& ctx); \
    static nlohmann::json Write(const Type& value, const WriteContext& ctx);      \
  };

PLATFORM_VALUE_CODEC(bool)
PLATFORM_VALUE_CODEC(int)
PLATFORM_VALUE_CODEC(float)
PLATFORM_VALUE_CODEC(std::string)
PLATFORM_VALUE_CODEC(glm::vec2)
PLATFORM_VALUE_CODEC(glm::vec3)
PLATFORM_VALUE_CODEC(glm::vec4)
PLATFORM_VALUE_CODEC(glm::quat)  // JSON: Euler angles in degrees [x, y, z]
PLATFORM_VALUE_CODEC(Bounds)     // JSON: {"center": [x, y, z], "size": [x, y, z]}

#undef PLATFORM_VALUE_CODEC

namespace detail {
void SetEnumNames(std::type_index type, std::vector<std::pair<std::string, int>> names);
int ReadEnum(std::type_index type, const nlohmann::json& j, const ReadContext& ctx);
nlohmann::json WriteEnum(std::type_index type, int value);

// The registered name of a component type, or its C++ name when it is not registered.
std::string ComponentTypeName(std::type_index type);
// The first component on `go` that is registered as `typeName` (any type when empty) and
// passes `accept`; fails naming the object and type when there is none.
Component& FindComponentForReference(GameObject& go, const std::string& typeName,
                                     std::type_index wanted,
                                     const std::function<bool(Component&)>& accept,
                                     const ReadContext& ctx);
}  // namespace detail

// Enumerations: a registered name ("GAME__PLAYING") or the number.
template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> : CopyByValue<E> {
  static void Read(const nlohmann::json& j, E& out, const ReadContext& ctx) {
    out = static_cast<E>(detail::ReadEnum(std::type_index(typeid(E)), j, ctx));
  }
  static nlohmann::json Write(const E& value, const WriteContext&) {
    return detail::WriteEnum(std::type_index(typeid(E)), static_cast<int>(value));
  }
};

// Lists of any supported type: a JSON array.
template <class X>
struct FieldCodec<std::vector<X>> {
  static void Read(const nlohmann::json& j, std::vector<X>& out, const ReadContext& ctx) {
    ctx.ExpectArray(j);
    // Sized once: references read into the elements resolve later, at these addresses.
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      if constexpr (std::is_same_v<X, bool>) {
        bool value = false;
        FieldCodec<bool>::Read(j[i], value, ctx.WithElement(i));
        out[i] = value;
      } else {
        FieldCodec<X>::Read(j[i], out[i], ctx.WithElement(i));
      }
    }
  }
  static void Copy(const std::vector<X>& from, std::vector<X>& to, const CopyContext& ctx) {
    to.clear();
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) {
      if constexpr (std::is_same_v<X, bool>) {
        to[i] = static_cast<bool>(from[i]);
      } else {
        FieldCodec<X>::Copy(from[i], to[i], ctx);
      }
    }
  }
  static nlohmann::json Write(const std::vector<X>& value, const WriteContext& ctx) {
    nlohmann::json out = nlohmann::json::array();
    for (size_t i = 0; i < value.size(); ++i) {
      if constexpr (std::is_same_v<X, bool>) {
        out.push_back(static_cast<bool>(value[i]));
      } else {
        out.push_back(FieldCodec<X>::Write(value[i], ctx));
      }
    }
    return out;
  }
};

// Assets by path under content/; null for none.
template <class T>
struct FieldCodec<Asset<T>> : CopyByValue<Asset<T>> {
  static void Read(const nlohmann::json& j, Asset<T>& out, const ReadContext& ctx) {
    if (j.is_null()) {
      out = {};
      return;
    }
    ctx.ExpectString(j);
    try {
      out = LoadAsset<T>(j.get<std::string>());
    } catch (const ContentError& e) {
      ctx.Rethrow(e);
    }
  }
  static nlohmann::json Write(const Asset<T>& value, const WriteContext&) {
    return value ? nlohmann::json(value.path()) : nlohmann::json();
  }
};

// References to objects and components, as paths from the file's top (see ReferenceScope).
// An object: "path". A component: {"object": "path", "component": "TypeName"}, or "path"
// for the first component of the field's type on that object. null for none. A transform is
// referenced through its object (Ref<GameObject>).
template <class T>
struct FieldCodec<Ref<T>> {
  static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                "references in content point at game objects or components");

  static void Read(const nlohmann::json& j, Ref<T>& out, const ReadContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    if constexpr (std::is_same_v<T, GameObject>) {
      ctx.ExpectString(j);
      ctx.DeferReference(j.get<std::string>(),
                         [&out](GameObject& target, const ReadContext&) { out = &target; });
    } else {
      std::string path;
      std::string typeName;
      if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
          if (key == "object") {
            ctx.ExpectString(value);
            path = value.template get<std::string>();
          } else if (key == "component") {
            ctx.ExpectString(value);
            typeName = value.template get<std::string>();
          } else {
            ctx.Fail("unknown key \"" + key + "\" in a component reference");
          }
        }
        if (!j.contains("object")) ctx.Fail("a component reference needs \"object\"");
      } else {
        ctx.ExpectString(j);
        path = j.get<std::string>();
      }
      ctx.DeferReference(path, [&out, typeName](GameObject& target, const ReadContext& at) {
        Component& c = detail::FindComponentForReference(
            target, typeName, std::type_index(typeid(T)),
            [](Component& candidate) {
              // Any component will do for a Ref<Component> (and the cast would be a no-op).
              if constexpr (std::is_same_v<T, Component>) {
                return true;
              } else {
                return dynamic_cast<T*>(&candidate) != nullptr;
              }
            },
            at);
        out = dynamic_cast<T*>(&c);
      });
    }
  }

  static void Copy(const Ref<T>& from, Ref<T>& to, const CopyContext& ctx) {
    to = ctx.Remap(from.get());
  }

  static nlohmann::json Write(const Ref<T>& value, const WriteContext& ctx) {
    T* target = value.get();
    if constexpr (std::is_same_v<T, GameObject>) {
      return ctx.ObjectPath(target);
    } else {
      if (!target) return nullptr;
      return {{"object", ctx.ObjectPath(&target->gameObject())},
              {"component", detail::ComponentTypeName(std::type_index(typeid(*target)))}};
    }
  }
};

}  // namespace platform
