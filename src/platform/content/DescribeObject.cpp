/*
 * Turns a live object tree into indented JSON text by walking it depth first: each object writes
 * its own values, then its components, then its children. One WriteContext made from the top
 * object is handed down unchanged, so references at any depth are written relative to that object.
 */
#include "platform/content/DescribeObject.h"

#include <typeindex>

#include "platform/content/ComponentRegistry.h"
#include "platform/core/Layers.h"

namespace platform {
namespace {

using nlohmann::json;

json Describe(const GameObject& go, const WriteContext& ctx) {
  json out;
  out["name"] = go.name();
  const std::string& layerName = Layers::LayerToName(go.layer());
  out["layer"] = layerName.empty() ? json(go.layer()) : json(layerName);
  out["active"] = go.activeSelf();
  // The position, rotation and scale codecs ignore their context, so a default one does.
  const WriteContext plain;
  const Transform& t = go.transform();
  out["transform"] = {{"position", FieldCodec<glm::vec3>::Write(t.localPosition(), plain)},
                      {"rotation", FieldCodec<glm::quat>::Write(t.localRotation(), plain)},
                      {"scale", FieldCodec<glm::vec3>::Write(t.localScale(), plain)}};
  json components = json::array();
  for (Component* c : go.GetComponents<Component>()) {
    const std::type_index type(typeid(*c));
    const ComponentType* registered = FindComponentType(type);
    json entry = registered ? registered->WriteFields(*c, ctx) : json::object();
    // Set after WriteFields, so the type name wins over a field that wrote the same key.
    entry["type"] = detail::ComponentTypeName(type);
    if (!registered) entry["unregistered"] = true;
    if (!c->enabled()) entry["enabled"] = false;
    components.push_back(std::move(entry));
  }
  out["components"] = std::move(components);
  json children = json::array();
  for (const Transform* child : t.children())
    children.push_back(Describe(child->gameObject(), ctx));
  out["children"] = std::move(children);
  return out;
}

}  // namespace

std::string DescribeObject(const GameObject& go) {
  return Describe(go, WriteContext(&go)).dump(2);
}

}  // namespace platform
