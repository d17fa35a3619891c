#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/content/FieldCodec.h"
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace platform {

class ComponentType;

namespace detail {
struct ValueRange {
  double min;
  double max;
};
// Fails unless every number `j` holds (itself, or inside its arrays and objects, as in a
// vector, a list of vectors or a box) lies in the range; values of another kind are left to
// the field's codec, which names what it expected.
void CheckRange(const nlohmann::json& j, const ValueRange& range, const ReadContext& ctx);

// Field types whose values are numbers: these take a declared range. Other numeric types
// (curves, colours, settings objects) check their numbers in their own codecs.
template <class F>
struct TakesRange : std::bool_constant<std::is_arithmetic_v<F> && !std::is_same_v<F, bool>> {};
template <glm::length_t N>
struct TakesRange<glm::vec<N, float>> : std::true_type {};
template <>
struct TakesRange<glm::quat> : std::true_type {};
template <>
struct TakesRange<Bounds> : std::true_type {};
template <class X>
struct TakesRange<std::vector<X>> : TakesRange<X> {};

ComponentType& DefineComponentType(const std::string& name, std::type_index type,
                                   std::function<std::unique_ptr<Component>()> create,
                                   std::function<bool(const Component&)> matches);
}  // namespace detail

// A component type known to content: its name in files, its C++ type and its fields. The
// same description loads it, copies it between live objects and prints it.
class ComponentType {
 public:
  struct Field {
    std::string name;
    // Whether the values are numbers, and the range they must lie in when one is declared.
    bool takesRange = false;
    std::optional<detail::ValueRange> range;
    std::function<void(const nlohmann::json&, Component&, const ReadContext&)> read;
    std::function<void(const Component& from, Component& to, const CopyContext&)> copy;
    std::function<nlohmann::json(const Component&, const WriteContext&)> write;
  };

  const std::string& name() const { return name_; }
  std::type_index type() const { return type_; }
  const std::vector<Field>& fields() const { return fields_; }
  const Field* FindField(const std::string& name) const;

  // A default-constructed component of this type, attached to nothing.
  std::unique_ptr<Component> Create() const { return create_(); }
  // Whether `c` is of this type or derives from it.
  bool Matches(const Component& c) const { return matches_(c); }
  // `from` and `to` must both be of this type.
  void CopyFields(const Component& from, Component& to, const CopyContext& ctx) const;
  nlohmann::json WriteFields(const Component& c, const WriteContext& ctx) const;

 private:
  template <class>
  friend class ComponentRegistration;
  friend ComponentType& detail::DefineComponentType(const std::string&, std::type_index,
                                                    std::function<std::unique_ptr<Component>()>,
                                                    std::function<bool(const Component&)>);

  explicit ComponentType(std::string name, std::type_index type)
      : name_(std::move(name)), type_(type) {}
  void SetField(Field field);

  std::string name_;
  std::type_index type_;
  std::function<std::unique_ptr<Component>()> create_;
  std::function<bool(const Component&)> matches_;
  std::vector<Field> fields_;
};

// Returned by RegisterComponent; adds the fields content may set, in the order given.
template <class T>
class ComponentRegistration {
 public:
  explicit ComponentRegistration(ComponentType& type) : type_(&type) {}

  // `member` is a public data member of T or of one of its bases; its type needs a
  // FieldCodec. Registering a name again replaces that field.
  template <class F, class B>
  ComponentRegistration& Field(const char* name, F B::*member) {
    return AddField(name, member, {});
  }

  // The same for a number or a vector of numbers whose values (every element of a vector)
  // must lie in min .. max. The check runs on the file's value before it is converted, so an
  // integer too large for its type is an error rather than a wrapped number.
  template <class F, class B>
  ComponentRegistration& Field(const char* name, F B::*member, double min, double max) {
    static_assert(detail::TakesRange<F>::value, "only fields that hold numbers take a range");
    return AddField(name, member, detail::ValueRange{min, max});
  }

  ComponentRegistration& Order(int executionOrder) {
    SetExecutionOrder<T>(executionOrder);
    return *this;
  }

  const ComponentType& type() const { return *type_; }

 private:
  template <class F, class B>
  ComponentRegistration& AddField(const char* name, F B::*member,
                                  std::optional<detail::ValueRange> range) {
    static_assert(std::is_base_of_v<B, T>, "the field must be a member of the component");
    static_assert(!std::is_function_v<F>, "fields are data members, not member functions");
    F T::*m = member;
    type_->SetField(ComponentType::Field{
        name, detail::TakesRange<F>::value, range,
        [m, range](const nlohmann::json& j, Component& c, const ReadContext& ctx) {
          if (range) detail::CheckRange(j, *range, ctx);
          FieldCodec<F>::Read(j, static_cast<T&>(c).*m, ctx);
        },
        [m](const Component& from, Component& to, const CopyContext& ctx) {
          FieldCodec<F>::Copy(static_cast<const T&>(from).*m, static_cast<T&>(to).*m, ctx);
        },
        [m](const Component& c, const WriteContext& ctx) {
          return FieldCodec<F>::Write(static_cast<const T&>(c).*m, ctx);
        }});
    return *this;
  }

  ComponentType* type_;
};

// Makes T loadable and copyable under `typeName`. Call it from a registration function at
// start-up, never from a static initialiser (static libraries drop unreferenced objects).
// Registering a name again starts that type afresh (its fields are added again).
template <class T>
ComponentRegistration<T> RegisterComponent(const std::string& typeName) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
  static_assert(std::is_default_constructible_v<T>, "content builds components default-first");
  return ComponentRegistration<T>(detail::DefineComponentType(
      typeName, std::type_index(typeid(T)),
      [] {
        auto component = std::make_unique<T>();
        component->SetHooks(HooksOf<T>());
        return std::unique_ptr<Component>(std::move(component));
      },
      [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
}

// Every registered type, ordered by name (for checks over the whole registry).
std::vector<const ComponentType*> RegisteredComponentTypes();

// Null when no type of that name (or of that exact C++ type) is registered.
const ComponentType* FindComponentType(const std::string& name);
const ComponentType* FindComponentType(std::type_index type);

// The names an enumeration is written with in content; a file may give the name or the
// number. Registering again replaces the names.
template <class E>
void RegisterEnum(std::vector<std::pair<std::string, int>> names) {
  static_assert(std::is_enum_v<E>);
  detail::SetEnumNames(std::type_index(typeid(E)), std::move(names));
}

}  // namespace platform
