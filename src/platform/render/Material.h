#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

// A surface material: the shader that draws it, a main colour and the named colour
// properties its shader reads ("_SColor", "_Color1", ...). Loaded from a content file (see
// RegisterMaterialAssets) and shared by every user of the same path, so recolouring it
// recolours everything drawn with it.
//
// Why the colour setters are const: the asset cache hands out const assets, so that no user
// can re-point or reshape what all the others share (its name, its shader, which properties
// it has). A material's colours are different: they are run-time state that every user is
// meant to see change, which is the whole point of a shared material. So exactly the colour
// values are mutable, and only through SetMainColor and SetColor on a property the file
// declared; a setter can never add a property the shader would not read, which would hide a
// misspelt name. Everything runs on the main thread, so nothing is locked.
class Material {
 public:
  explicit Material(std::string name, std::string shader = {},
                    glm::vec4 mainColor = glm::vec4(1.0f),
                    std::vector<std::pair<std::string, glm::vec4>> colors = {});

  // The content path it was loaded from (or the name it was made with).
  const std::string& name() const { return name_; }
  const std::string& shader() const { return shader_; }

  glm::vec4 mainColor() const { return mainColor_; }
  void SetMainColor(const glm::vec4& color) const { mainColor_ = color; }

  bool HasColor(std::string_view property) const;
  // Throws std::out_of_range naming the material and the property when it has no such one.
  glm::vec4 GetColor(std::string_view property) const;
  void SetColor(std::string_view property, const glm::vec4& color) const;

  // The declared colour properties, in file order.
  const std::vector<std::pair<std::string, glm::vec4>>& colors() const { return colors_; }

 private:
  std::pair<std::string, glm::vec4>* Find(std::string_view property) const;
  [[noreturn]] void NoSuchProperty(std::string_view property) const;

  std::string name_;
  std::string shader_;
  mutable glm::vec4 mainColor_;
  mutable std::vector<std::pair<std::string, glm::vec4>> colors_;
};

// Makes Asset<Material> loadable. A material file is
//   {"shader": "toon", "color": "#AB93D4", "colors": {"_SColor": "#4D5A9C"}}
// every key optional (main colour white); colours are HTML text or [r, g, b(, a)] in 0..1.
// Faults name the file and the key ("colors._SColor").
void RegisterMaterialAssets();

}  // namespace platform
