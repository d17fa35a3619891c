/*
 * Describes a game object as lines of text for the inspector. InspectorDetailLines takes the
 * placement through the content codecs and the component fields through the registry's writers, so
 * both arrive as JSON, and CompactJson prints each value by walking it recursively with Append.
 */
#include "debugtools/InspectorDetails.h"

#include <charconv>
#include <typeindex>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"

namespace Tolvane {
namespace {

// A field holding the float 0.1 arrives as a slightly different double, passes the round trip
// through float and prints as 0.1. The shortest form of a double needs at most 24 characters, so
// the buffer cannot run out and the result's error code is not checked.
std::string ShortestNumber(double value) {
  if (value == 0) return "0";  // an Euler angle of -0 is no turn the other way
  char buffer[64];
  const auto asFloat = static_cast<float>(value);
  // Values that came from a float print as that float; others keep every digit they have.
  const auto result = static_cast<double>(asFloat) == value
                          ? std::to_chars(buffer, buffer + sizeof buffer, asFloat)
                          : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Appends to one string through all levels of nesting. Only floats, arrays and objects are handled
// by hand, since dump would print floats as doubles at every depth.
void Append(const nlohmann::json& value, std::string& out) {
  if (value.is_number_float()) {
    out += ShortestNumber(value.get<double>());
  } else if (value.is_array()) {
    out += '[';
    for (size_t i = 0; i < value.size(); ++i) {
      if (i > 0) out += ", ";
      Append(value[i], out);
    }
    out += ']';
  } else if (value.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [key, item] : value.items()) {
      if (!first) out += ", ";
      first = false;
      out += nlohmann::json(key).dump();
      out += ": ";
      Append(item, out);
    }
    out += '}';
  } else {
    // Integers, strings, booleans and null. With `replace`, bytes that are not valid UTF-8 show as
    // replacement characters, where the default handler would throw.
    out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
}

// A layer without a name shows as its number.
std::string LayerText(int layer) {
  const std::string& name = platform::Layers::LayerToName(layer);
  return name.empty() ? std::to_string(layer) : name;
}

}  // namespace

std::string CompactJson(const nlohmann::json& value) {
  std::string out;
  Append(value, out);
  return out;
}

std::vector<std::string> InspectorDetailLines(const platform::GameObject& go) {
  std::vector<std::string> lines;
  lines.push_back(platform::HierarchyPath(go) + (go.activeInHierarchy() ? "" : " (inactive)"));
  const platform::WriteContext plain;
  const platform::Transform& t = go.transform();
  lines.push_back("layer " + LayerText(go.layer()) + ", position " +
                  CompactJson(platform::FieldCodec<glm::vec3>::Write(t.localPosition(), plain)));
  lines.push_back(
      "rotation " + CompactJson(platform::FieldCodec<glm::quat>::Write(t.localRotation(), plain)) +
      ", scale " + CompactJson(platform::FieldCodec<glm::vec3>::Write(t.localScale(), plain)));
  const platform::WriteContext fromHere(&go);
  for (platform::Component* c : go.GetComponents<platform::Component>()) {
    // Dereferencing gives the component's concrete class, which is what the registry is keyed by,
    // rather than the Component base.
    const std::type_index type(typeid(*c));
    const platform::ComponentType* registered = platform::FindComponentType(type);
    std::string header = platform::detail::ComponentTypeName(type);
    if (!registered) header += " (not registered)";
    if (!c->enabled()) header += " (disabled)";
    lines.push_back(std::move(header));
    if (!registered) continue;
    for (const platform::ComponentType::Field& field : registered->fields())
      lines.push_back("  " + field.name + ": " + CompactJson(field.write(*c, fromHere)));
  }
  return lines;
}

}  // namespace Tolvane
