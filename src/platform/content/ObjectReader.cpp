/*
 * Turns JSON object entries into detached GameObject trees and throws at the first thing it cannot
 * accept. ReadObject enters ReadObjectAt, which builds plain objects and, through ReadChildren,
 * calls itself one level deeper; entries with a "prefab" key go to ReadPrefabInstance, which
 * clones a loaded template and applies the overrides. A ReadContext travels down the calls with
 * the file, object path and field for errors, plus the reference scope. ReadObject does not count
 * objects, so its callers count first; ReadPrefab runs the whole sequence and resolves references
 * last.
 */
#include "platform/content/ObjectReader.h"

#include <initializer_list>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/Instantiate.h"
#include "platform/content/ReferenceScope.h"
#include "platform/core/Layers.h"
#include "platform/math/MathUtil.h"

namespace platform {
namespace {

using nlohmann::json;

// A transform's bounds: far past any level or screen, yet where float positions still
// resolve centimetres and physics stays stable. A scale of zero or below makes no shape.
constexpr detail::ValueRange kPositionRange{-1e5, 1e5};
constexpr detail::ValueRange kRotationRange{-3600, 3600};  // degrees: ten turns either way
constexpr detail::ValueRange kScaleRange{1e-3, 1e3};

// Without this a misspelt key would be skipped silently, since the readers look up only the keys
// they know. Callers make sure that `entry` is an object first.
void RejectUnknownKeys(const json& entry, std::initializer_list<const char*> known,
                       const ReadContext& ctx, const char* what) {
  for (const auto& [key, value] : entry.items()) {
    bool ok = false;
    for (const char* k : known) ok = ok || key == k;
    if (!ok) ctx.WithField(key).Fail(std::string("unknown key in ") + what);
  }
}

// A name as an error shows it: a name over the limit only by its start.
std::string Shown(const std::string& name) {
  // A 300-byte name becomes its first 40 bytes and "... (300 bytes)"; one of exactly 256 bytes is
  // shown whole.
  if (name.size() <= kMaxNameBytes) return name;
  return name.substr(0, 40) + "... (" + std::to_string(name.size()) + " bytes)";
}

// Callers pass a context whose object path went through Shown, so the error does not repeat a huge
// name.
void CheckName(const std::string& name, const ReadContext& ctx) {
  if (name.size() > kMaxNameBytes)
    ctx.WithField("name").Fail("the name is " + std::to_string(name.size()) +
                               " bytes long; names are at most " + std::to_string(kMaxNameBytes) +
                               " bytes");
}

std::string ChildPath(const ReadContext& parent, const std::string& name) {
  return parent.objectPath().empty() ? name : parent.objectPath() + "/" + name;
}

// Only the keys given change; the rest keep what the object had.
void ReadTransform(const json& j, Transform& t, const ReadContext& object) {
  const ReadContext ctx = object.WithField("transform");
  ctx.ExpectObject(j);
  RejectUnknownKeys(j, {"position", "rotation", "scale"}, ctx, "a transform");
  glm::vec3 v;
  // The three parts are checked and set one after another, so a bad scale throws after the
  // position was set. That does no harm: the object is still detached and its unique_ptr in the
  // caller frees it.
  if (auto it = j.find("position"); it != j.end()) {
    const ReadContext at = object.WithField("transform.position");
    detail::CheckRange(*it, kPositionRange, at);
    FieldCodec<glm::vec3>::Read(*it, v, at);
    t.SetLocalPosition(v);
  }
  if (auto it = j.find("rotation"); it != j.end()) {
    const ReadContext at = object.WithField("transform.rotation");
    detail::CheckRange(*it, kRotationRange, at);
    FieldCodec<glm::vec3>::Read(*it, v, at);
    t.SetLocalRotation(EulerToQuat(v));
  }
  if (auto it = j.find("scale"); it != j.end()) {
    const ReadContext at = object.WithField("transform.scale");
    detail::CheckRange(*it, kScaleRange, at);
    FieldCodec<glm::vec3>::Read(*it, v, at);
    t.SetLocalScale(v);
  }
}

// A missing key leaves the flag alone, so a prefab instance keeps the one its clone came with.
void ReadActive(const json& entry, GameObject& go, const ReadContext& ctx) {
  auto it = entry.find("active");
  if (it == entry.end()) return;
  ctx.WithField("active").ExpectBool(*it);
  go.SetActive(it->get<bool>());
}

void ReadLayer(const json& j, GameObject& go, const ReadContext& object) {
  const ReadContext ctx = object.WithField("layer");
  ctx.ExpectString(j);
  const int layer = Layers::NameToLayer(j.get<std::string>());
  if (layer < 0) ctx.Fail("unknown layer \"" + j.get<std::string>() + "\"");
  go.SetLayer(layer);
}

// The component is filled while this function still owns it and attached last, so a bad field
// throws before `go` holds a half-read component. Until the type is known, errors name the slot,
// such as "components[2].type"; after that they name the type and key.
void ReadComponent(const json& j, GameObject& go, const ReadContext& object, size_t index) {
  const std::string slot = "components[" + std::to_string(index) + "]";
  object.WithField(slot).ExpectObject(j);
  auto typeIt = j.find("type");
  const ReadContext typeCtx = object.WithField(slot + ".type");
  if (typeIt == j.end()) typeCtx.Fail("a component needs a \"type\"");
  typeCtx.ExpectString(*typeIt);
  const std::string typeName = typeIt->get<std::string>();
  const ComponentType* type = FindComponentType(typeName);
  if (!type) typeCtx.Fail("unknown component type \"" + typeName + "\"");

  std::unique_ptr<Component> component = type->Create();
  // The loop only notes this value, and it is applied once the component is attached; without the
  // key the component is enabled.
  bool enabled = true;
  for (const auto& [key, value] : j.items()) {
    // "type" and "enabled" are taken by the reader and never reach FindField, so a registered
    // field with either name could not be set from JSON.
    if (key == "type") continue;
    const ReadContext fieldCtx = object.WithField(typeName + "." + key);
    if (key == "enabled") {
      fieldCtx.ExpectBool(value);
      enabled = value.get<bool>();
      continue;
    }
    const ComponentType::Field* field = type->FindField(key);
    if (!field) fieldCtx.Fail("unknown field of component type \"" + typeName + "\"");
    field->read(value, *component, fieldCtx);
  }
  Component& attached = go.AttachComponent(std::move(component), type->type());
  attached.SetEnabled(enabled);
}

std::unique_ptr<GameObject> ReadObjectAt(const json& entry, const ReadContext& parent, int depth);

void ReadChildren(const json& j, GameObject& go, const ReadContext& object, int depth) {
  object.WithField("children").ExpectArray(j);
  for (size_t i = 0; i < j.size(); ++i) {
    const ReadContext at = object.WithField("children[" + std::to_string(i) + "]");
    // The top object has depth 1, so with a limit of 32 an object at depth 32 is still built and
    // its first child fails here. An empty array passes at that depth.
    if (depth >= kMaxObjectDepth)
      at.Fail("objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    std::unique_ptr<GameObject> child = ReadObjectAt(j[i], at, depth + 1);
    // SetParent comes before release(): if it throws, the unique_ptr still frees the child.
    child->transform().SetParent(&go.transform(), false);
    child.release();  // owned by its parent now
  }
}

// `entry` must hold a "prefab" key, because operator[] on a const json does not handle a missing
// one; ReadObjectAt checks that. No depth is passed on, so the template's own nesting does not
// count toward this file's limit.
std::unique_ptr<GameObject> ReadPrefabInstance(const json& entry, const ReadContext& parent) {
  const ReadContext prefabCtx = parent.WithField("prefab");
  prefabCtx.ExpectString(entry["prefab"]);
  const std::string prefabPath = entry["prefab"].get<std::string>();
  std::string name;
  if (auto it = entry.find("name"); it != entry.end()) {
    parent.WithObject(ChildPath(parent, prefabPath)).WithField("name").ExpectString(*it);
    name = it->get<std::string>();
    CheckName(name, parent.WithObject(ChildPath(parent, Shown(name))));
  }
  // An instance with no name, or an empty one, appears in errors under its prefab path, and its
  // clone keeps the template's name.
  const ReadContext ctx = parent.WithObject(ChildPath(parent, name.empty() ? prefabPath : name));
  // Layer, components and children come from the template; giving them here is an error, not an
  // override.
  RejectUnknownKeys(entry, {"prefab", "name", "active", "transform"}, ctx, "a prefab instance");

  Asset<GameObject> prefab;
  try {
    prefab = LoadAsset<GameObject>(prefabPath);
  } catch (const ContentError& e) {
    ctx.WithField("prefab").Rethrow(e);
  }
  // The overrides below land on this copy, so the loaded template stays as it was for other
  // instances.
  std::unique_ptr<GameObject> go = CloneDetached(*prefab);
  if (!name.empty()) go->SetName(name);
  ReadActive(entry, *go, ctx);
  if (auto it = entry.find("transform"); it != entry.end())
    ReadTransform(*it, go->transform(), ctx);
  return go;
}

// `depth` counts the objects above this one in the file; the caller bounds it before it
// recurses, so the reader's stack never grows with the input.
std::unique_ptr<GameObject> ReadObjectAt(const json& entry, const ReadContext& parent, int depth) {
  parent.ExpectObject(entry);
  if (entry.contains("prefab")) return ReadPrefabInstance(entry, parent);

  std::string name = "GameObject";
  if (auto it = entry.find("name"); it != entry.end()) {
    // The name is not known to be a string yet, so a wrong type is reported under the default:
    // "Car/GameObject" for a child of Car.
    parent.WithObject(ChildPath(parent, name)).WithField("name").ExpectString(*it);
    name = it->get<std::string>();
    CheckName(name, parent.WithObject(ChildPath(parent, Shown(name))));
  }
  const ReadContext ctx = parent.WithObject(ChildPath(parent, name));
  RejectUnknownKeys(entry, {"name", "layer", "active", "transform", "components", "children"}, ctx,
                    "an object");

  std::unique_ptr<GameObject> go = GameObject::CreateDetached(name);
  if (auto it = entry.find("layer"); it != entry.end()) ReadLayer(*it, *go, ctx);
  ReadActive(entry, *go, ctx);
  if (auto it = entry.find("transform"); it != entry.end())
    ReadTransform(*it, go->transform(), ctx);
  if (auto it = entry.find("components"); it != entry.end()) {
    ctx.WithField("components").ExpectArray(*it);
    for (size_t i = 0; i < it->size(); ++i) ReadComponent((*it)[i], *go, ctx, i);
  }
  if (auto it = entry.find("children"); it != entry.end()) ReadChildren(*it, *go, ctx, depth);
  return go;
}

}  // namespace

namespace {

// Keeps its own stack in a vector because it runs before the depth limit is enforced: recursion
// could exhaust the call stack on deeply nested input. `open` points into the JSON, which must
// outlive the call. A prefab instance adds one, however many objects its template holds.
void CheckObjectCountFrom(std::vector<const json*> open, const ReadContext& ctx) {
  size_t count = 0;
  while (!open.empty()) {
    const json& entry = *open.back();
    open.pop_back();
    if (!entry.is_object()) continue;  // the reader names what is wrong with it
    // Object 50000 passes and object 50001 throws, without visiting the rest.
    if (++count > kMaxObjectsPerFile)
      ctx.Fail("more than " + std::to_string(kMaxObjectsPerFile) +
               " objects in one file; split the level or use fewer, larger objects");
    const auto children = entry.find("children");
    // Children that are not an array are left for ReadChildren to report.
    if (children == entry.end() || !children->is_array()) continue;
    for (const json& child : *children) open.push_back(&child);
  }
}

}  // namespace

void CheckObjectCount(const json& entries, const ReadContext& ctx) {
  std::vector<const json*> open;
  for (const json& e : entries) open.push_back(&e);
  CheckObjectCountFrom(std::move(open), ctx);
}

std::unique_ptr<GameObject> ReadObject(const json& entry, const ReadContext& parent) {
  return ReadObjectAt(entry, parent, 1);
}

// Counting comes first, so an oversized file builds no objects. References are resolved once the
// tree is complete and its root added, because one may name an object read later. The scope ends
// with this call, so nothing may be left waiting in it.
std::unique_ptr<GameObject> ReadPrefab(const json& json, const std::string& file) {
  ReferenceScope scope(ReferenceScope::Kind::Prefab);
  CheckObjectCountFrom({&json}, ReadContext(file));
  std::unique_ptr<GameObject> root = ReadObject(json, ReadContext(file, "", "", &scope));
  scope.AddRoot(*root);
  scope.ResolveAll();
  return root;
}

}  // namespace platform
