/*
 * Loads materials from JSON and looks up their named colours. LoadMaterial reads each key with a
 * ReadContext made for it, then builds one shared Material. Afterwards HasColor, GetColor and
 * SetColor all go through Find, and the last two turn its null into an exception.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "platform/content/Asset.h"
#include "platform/content/ContentError.h"
#include "platform/content/FieldCodec.h"
#include "platform/render/ColorContent.h"

namespace platform {

Material::Material(std::string name, std::string shader, glm::vec4 mainColor,
                   std::vector<std::pair<std::string, glm::vec4>> colors)
    : name_(std::move(name)),
      shader_(std::move(shader)),
      mainColor_(mainColor),
      colors_(std::move(colors)) {}

// A linear search in which the first match wins. The pointer is writable from a const method
// because colors_ is mutable, and it stays valid between calls because no method of Material
// resizes the vector.
std::pair<std::string, glm::vec4>* Material::Find(std::string_view property) const {
  auto it = std::find_if(colors_.begin(), colors_.end(),
                         [&](const auto& entry) { return entry.first == property; });
  return it == colors_.end() ? nullptr : &*it;
}

void Material::NoSuchProperty(std::string_view property) const {
  throw std::out_of_range("material \"" + name_ + "\" has no colour property \"" +
                          std::string(property) + "\"");
}

bool Material::HasColor(std::string_view property) const {
  return Find(property) != nullptr;
}

glm::vec4 Material::GetColor(std::string_view property) const {
  if (auto* entry = Find(property)) return entry->second;
  // Marked [[noreturn]], so no return statement has to follow.
  NoSuchProperty(property);
}

void Material::SetColor(std::string_view property, const glm::vec4& color) const {
  auto* entry = Find(property);
  // Throws, so entry is not null at the assignment and an undeclared name adds nothing.
  if (!entry) NoSuchProperty(property);
  entry->second = color;
}

namespace {

std::shared_ptr<Material> LoadMaterial(const nlohmann::json& j, const std::string& path) {
  const ReadContext file(path);
  if (!j.is_object()) file.Fail("a material is a JSON object");
  std::string shader;
  glm::vec4 mainColor(1.0f);
  std::vector<std::pair<std::string, glm::vec4>> colors;
  for (const auto& [key, value] : j.items()) {
    const ReadContext at = file.WithField(key);
    if (key == "shader") {
      FieldCodec<std::string>::Read(value, shader, at);
    } else if (key == "color") {
      mainColor = ReadColor(value, at);
    } else if (key == "colors") {
      at.ExpectObject(value);
      for (const auto& [property, color] : value.items()) {
        // Built from `file`, not from `at`, so the whole path to the property is spelled out here.
        const ReadContext colorAt = file.WithField("colors." + property);
        if (property.empty()) colorAt.Fail("a colour property needs a name");
        colors.emplace_back(property, ReadColor(color, colorAt));
      }
    } else {
      at.Fail("unknown key of a material (one of: \"shader\", \"color\", \"colors\")");
    }
  }
  // The content path becomes the material's name, which NoSuchProperty quotes in its message.
  return std::make_shared<Material>(path, std::move(shader), mainColor, std::move(colors));
}

}  // namespace

void RegisterMaterialAssets() {
  RegisterAssetLoader<Material>(LoadMaterial, "material");
}

}  // namespace platform
