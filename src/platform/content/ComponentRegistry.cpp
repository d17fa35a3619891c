/*
 * Keeps the process-wide table of component types, which can be looked up by content name or by
 * C++ type. DefineComponentType creates or resets an entry, and SetField then fills in its fields.
 * CopyFields and WriteFields run the functions stored with each field, so they need no knowledge
 * of the concrete component. The helpers in detail check numbers against declared ranges and
 * resolve references to components on an object.
 */
#include "platform/content/ComponentRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

namespace platform {
namespace {

// byName owns the descriptions and byType points into them. Each description has its own heap
// allocation, so its address survives rehashing.
struct Registry {
  std::unordered_map<std::string, std::unique_ptr<ComponentType>> byName;
  std::unordered_map<std::type_index, ComponentType*> byType;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// __cxa_demangle returns a malloc'd buffer, which has to go back through free. If it fails, the
// raw name is used.
std::string Demangle(const char* name) {
  int status = 0;
  char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string out = status == 0 && plain ? plain : name;
  std::free(plain);
  return out;
}

}  // namespace

const ComponentType::Field* ComponentType::FindField(const std::string& name) const {
  for (const Field& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

// A field with a known name is replaced in place and keeps its position. Adding one may reallocate
// the vector, which invalidates pointers from FindField.
void ComponentType::SetField(Field field) {
  for (Field& f : fields_) {
    if (f.name == field.name) {
      f = std::move(field);
      return;
    }
  }
  fields_.push_back(std::move(field));
}

void ComponentType::CopyFields(const Component& from, Component& to, const CopyContext& ctx) const {
  for (const Field& f : fields_) f.copy(from, to, ctx);
}

nlohmann::json ComponentType::WriteFields(const Component& c, const WriteContext& ctx) const {
  nlohmann::json out = nlohmann::json::object();
  for (const Field& f : fields_) out[f.name] = f.write(c, ctx);
  return out;
}

std::vector<const ComponentType*> RegisteredComponentTypes() {
  std::vector<const ComponentType*> types;
  for (const auto& [name, type] : TheRegistry().byName) types.push_back(type.get());
  // The hash map has no useful order, so the names are sorted here.
  std::sort(types.begin(), types.end(),
            [](const ComponentType* a, const ComponentType* b) { return a->name() < b->name(); });
  return types;
}

const ComponentType* FindComponentType(const std::string& name) {
  auto& byName = TheRegistry().byName;
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second.get();
}

const ComponentType* FindComponentType(std::type_index type) {
  auto& byType = TheRegistry().byType;
  auto it = byType.find(type);
  return it == byType.end() ? nullptr : it->second;
}

namespace detail {

void CheckRange(const nlohmann::json& j, const ValueRange& range, const ReadContext& ctx) {
  // A stack instead of recursion: how deep a value nests is up to the file.
  std::vector<std::pair<const nlohmann::json*, ReadContext>> pending;
  pending.emplace_back(&j, ctx);
  while (!pending.empty()) {
    // Moved out before the pop, because the entry would otherwise die with it and the pushes below
    // may reallocate the stack.
    const auto [value, at] = std::move(pending.back());
    pending.pop_back();
    if (value->is_array()) {
      // Pushed last to first so that elements are popped in file order: with a range of 0 to 10,
      // [1, 99, 200] fails on element 1, not 2.
      for (size_t i = value->size(); i-- > 0;)
        pending.emplace_back(&(*value)[i], at.WithElement(i));
    } else if (value->is_object()) {
      for (const auto& [key, inner] : value->items())
        pending.emplace_back(&inner, at.WithField(at.field() + "." + key));
    } else if (value->is_number()) {
      const double v = value->get<double>();
      if (v >= range.min && v <= range.max) continue;
      char text[128];
      std::snprintf(text, sizeof text, "expected a value from %g to %g, got %s", range.min,
                    range.max, value->dump().c_str());
      at.Fail(text);
    }
  }
}

ComponentType& DefineComponentType(const std::string& name, std::type_index type,
                                   std::function<std::unique_ptr<Component>()> create,
                                   std::function<bool(const Component&)> matches) {
  Registry& registry = TheRegistry();
  std::unique_ptr<ComponentType>& slot = registry.byName[name];
  if (!slot) {
    slot.reset(new ComponentType(name, type));
  } else {
    // The C++ type may since have been registered under a second name, which then holds the byType
    // entry. If T is registered as "A" and then "B", redefining "A" for another type must leave T
    // pointing to "B". The description itself is reused, so pointers to it stay valid.
    auto old = registry.byType.find(slot->type_);
    if (old != registry.byType.end() && old->second == slot.get()) registry.byType.erase(old);
    slot->type_ = type;
    slot->fields_.clear();
  }
  slot->create_ = std::move(create);
  slot->matches_ = std::move(matches);
  // With several names for one C++ type, the latest registration decides what a lookup by type
  // finds.
  registry.byType[type] = slot.get();
  return *slot;
}

std::string ComponentTypeName(std::type_index type) {
  if (const ComponentType* registered = FindComponentType(type)) return registered->name();
  return Demangle(type.name());
}

// Returns the first component, in the object's own order, that passes both the name filter and
// `accept`. An empty typeName leaves `named` null and turns the name filter off. Matches also lets
// derived types through, so a reference naming a base type can find a derived component.
Component& FindComponentForReference(GameObject& go, const std::string& typeName,
                                     std::type_index wanted,
                                     const std::function<bool(Component&)>& accept,
                                     const ReadContext& ctx) {
  const ComponentType* named = nullptr;
  if (!typeName.empty()) {
    named = FindComponentType(typeName);
    if (!named) ctx.Fail("unknown component type \"" + typeName + "\" in a reference");
  }
  for (const auto& c : go.components()) {
    if (named && !named->Matches(*c)) continue;
    if (accept(*c)) return *c;
  }
  const std::string what = typeName.empty() ? ComponentTypeName(wanted) : typeName;
  ctx.Fail("broken reference: no " + what + " component on object \"" + HierarchyPath(go) + "\"");
}

}  // namespace detail
}  // namespace platform
