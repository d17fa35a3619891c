/*
 * Turns a level index into a scheme number and writes that scheme's colours into the render
 * settings and the shared materials. OnCreate fills the table that SetSchemeForLevel reads, so it
 * has to run first. The obstacles are coloured last and need the level object to be in the scene
 * already: renderers placed afterwards keep the material they came with until the next call.
 */
#include "presentation/ColorschemeController.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/render/HtmlColor.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace {

glm::vec4 Rgb(float r, float g, float b) {
  return {r, g, b, 1.0f};
}

}  // namespace

glm::vec4 ColorschemeController::HexToColor(const std::string& hex) {
  if (auto color = platform::ParseHtmlColor(hex)) return *color;
  throw std::invalid_argument("not an HTML colour: \"" + hex + "\"");
}

// The values are positional and follow the field order of Colorscheme: fog, ground, ground shadow,
// objects, objects shadow, sky top, sky bottom. Reordering the fields would silently swap colours.
std::vector<ColorschemeController::Colorscheme> ColorschemeController::BuiltInSchemes() {
  return {
      Colorscheme{Rgb(0.4f, 1.0f, 1.0f), Rgb(0.6695613f, 0.5764706f, 0.8313726f),
                  Rgb(0.3037113f, 0.351326f, 0.6132076f), Rgb(0.6872f, 0.5764706f, 0.8313726f),
                  Rgb(0.3037113f, 0.351326f, 0.6132076f), HexToColor("#2271E9"),
                  HexToColor("#66FFFF")},
      Colorscheme{Rgb(1.0f, 0.748245f, 0.4f), Rgb(0.490196f, 0.737255f, 0.5490196f),
                  Rgb(0.2666667f, 0.5570971f, 0.6705883f), Rgb(0.489409f, 0.735849f, 0.5485419f),
                  Rgb(0.2196078f, 0.4812775f, 0.6509804f), HexToColor("#3642D6"),
                  HexToColor("#FFBF66")},
      Colorscheme{HexToColor("#869BFF"), HexToColor("#7CD2F1"), HexToColor("#42699C"),
                  HexToColor("#7CD2F1"), HexToColor("#4D7E9C"), HexToColor("#A929AB"),
                  HexToColor("#869AFF")},
      Colorscheme{HexToColor("#F8A9E0"), HexToColor("#D4D493"), HexToColor("#9C4D87"),
                  HexToColor("#D3D493"), HexToColor("#9C554D"), HexToColor("#22E3E9"),
                  HexToColor("#F8AAE0")},
  };
}

// One entry per scheme, in the order of BuiltInSchemes. ColourObstacles indexes this list without
// a range check, so a new scheme index needs an entry here too.
std::vector<ColorschemeController::ObstacleColor> ColorschemeController::ObstacleColors() {
  // Warm and saturated against the cool lavender, green, blue and khaki grounds.
  return {
      {HexToColor("#FF6A1F"), HexToColor("#B8321A")},  // orange on lavender
      {HexToColor("#F0306A"), HexToColor("#9C1A45")},  // raspberry on green
      {HexToColor("#FF8A1A"), HexToColor("#B24A12")},  // amber on light blue
      {HexToColor("#D0207A"), HexToColor("#7A1050")},  // magenta on khaki
  };
}

void ColorschemeController::ColourObstacles(int scheme) const {
  if (!obstaclesMaterial) return;
  const ObstacleColor c = ObstacleColors()[static_cast<size_t>(scheme)];
  // The material is coloured before the level is looked up, so renderers that already use it
  // change even when no object named "Level" is found.
  obstaclesMaterial->SetMainColor(c.color);
  if (obstaclesMaterial->HasColor("_SColor")) obstaclesMaterial->SetColor("_SColor", c.shadowColor);
  platform::GameObject* level = platform::Engine::Get().scenes().FindObject("Level");
  if (!level) return;
  const int obstacleLayer = platform::Layers::NameToLayer("Obstacle");
  if (obstacleLayer < 0) return;
  // Compared by identity: a renderer switched by an earlier call no longer matches and is left
  // alone, having taken the new colours through the shared material.
  const platform::Material* objects = objectsMaterial.get();
  // Depth first over the level; obstacles are few, the walk is once per level.
  std::vector<platform::Transform*> open{&level->transform()};
  while (!open.empty()) {
    platform::Transform* t = open.back();
    open.pop_back();
    // Children are queued before the layer test, so an obstacle nested under an object on another
    // layer is still reached.
    for (size_t i = 0; i < t->childCount(); ++i) open.push_back(t->GetChild(i));
    platform::GameObject& go = t->gameObject();
    if (go.layer() != obstacleLayer) continue;
    // The obstacle's own layer decides for the renderers below it, whatever their layers. Those
    // drawn in another material keep it.
    for (platform::MeshRenderer* r : go.GetComponentsInChildren<platform::MeshRenderer>(true))
      if (r->material.get() == objects) r->material = obstaclesMaterial;
  }
}

void ColorschemeController::OnCreate() {
  schemes = BuiltInSchemes();
}

// Level 9 leaves 1 and gets scheme 0; level 13 leaves 5 and gets scheme 2.
int ColorschemeController::SchemeIndexForLevel(int i) {
  const int r = i % 8;  // keeps the sign of i, so negative indices land on scheme 0
  if (r <= 1) return 0;
  if (r <= 3) return 1;
  if (r <= 5) return 2;
  return 3;
}

void ColorschemeController::CheckMaterials() const {
  struct Need {
    const platform::Asset<platform::Material>& material;
    const char* field;
    const char* property;
  };
  // The sky material is listed twice because a scheme writes two of its properties.
  const Need needs[] = {{groundMaterial, "groundMaterial", "_SColor"},
                        {objectsMaterial, "objectsMaterial", "_SColor"},
                        {skyboxMaterial, "skyboxMaterial", "_Color1"},
                        {skyboxMaterial, "skyboxMaterial", "_Color2"}};
  for (const Need& need : needs) {
    // Tested first, since the property check below goes through the pointer.
    if (!need.material)
      throw std::runtime_error(std::string("ColorschemeController: ") + need.field + " is not set");
    if (!need.material->HasColor(need.property)) {
      throw std::runtime_error(std::string("ColorschemeController: ") + need.field + " \"" +
                               need.material->name() + "\" has no colour property \"" +
                               need.property + "\"");
    }
  }
}

void ColorschemeController::SetSchemeForLevel(int i) {
  const int index = SchemeIndexForLevel(i);
  // The table is a public field and may hold fewer entries than the built-in four. The index is
  // never negative, so the cast is harmless.
  if (schemes.size() <= static_cast<size_t>(index)) {
    throw std::runtime_error("ColorschemeController: no colour scheme " + std::to_string(index) +
                             " (the table has " + std::to_string(schemes.size()) + ")");
  }
  // Checked before anything changes, so a broken scene never shows half a scheme.
  CheckMaterials();
  const Colorscheme& s = schemes[static_cast<size_t>(index)];
  platform::RenderSettings::Of(platform::Engine::Get()).fogColor = s.fogColor;
  groundMaterial->SetMainColor(s.groundColor);
  groundMaterial->SetColor("_SColor", s.groundShadowColor);
  objectsMaterial->SetMainColor(s.objectsColor);
  objectsMaterial->SetColor("_SColor", s.objectsShadowColor);
  skyboxMaterial->SetColor("_Color1", s.skyboxTopColor);
  skyboxMaterial->SetColor("_Color2", s.skyboxBottomColor);
  ColourObstacles(index);
}
