#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/Asset.h"
#include "platform/core/Component.h"
#include "platform/render/Material.h"

// Colours a level with one of four built-in schemes: the fog, and three shared materials
// (ground, track objects, sky), so one call recolours everything drawn with them. Each scheme
// serves two consecutive levels and the pattern repeats every eight.
//
// A scheme's objects colour is close to its ground colour (in scheme 0 they differ only in
// red), which leaves the obstacles that destroy cars hard to see. With `obstaclesMaterial`
// set, the placed level's obstacles (objects on the layer "Obstacle" drawn in the objects
// material) are drawn in that material instead, coloured per scheme from ObstacleColors(),
// which stand out from that scheme's ground and from the road.
class ColorschemeController : public platform::Component {
 public:
  struct Colorscheme {
    glm::vec4 fogColor{};
    glm::vec4 groundColor{};
    glm::vec4 groundShadowColor{};
    glm::vec4 objectsColor{};
    glm::vec4 objectsShadowColor{};
    glm::vec4 skyboxTopColor{};
    glm::vec4 skyboxBottomColor{};
  };

  int forceColorschemeForLevel = -1;  // kept for the designer; nothing reads it
  platform::Asset<platform::Material> groundMaterial;
  platform::Asset<platform::Material> objectsMaterial;
  platform::Asset<platform::Material> skyboxMaterial;
  platform::Asset<platform::Material> obstaclesMaterial;  // optional
  std::vector<Colorscheme> schemes;

  // The table is built here rather than at start-up: the gameplay controller applies a
  // scheme from its own start-up step, and start-ups run in an order nobody fixes.
  void OnCreate() override;

  // Applies the scheme of level index `i`. Throws, changing nothing, when a material is not
  // set or lacks a colour property the scheme writes.
  void SetSchemeForLevel(int i);

  // Which of the four schemes level index `i` uses (negative indices use scheme 0).
  static int SchemeIndexForLevel(int i);
  // The four schemes, in order.
  static std::vector<Colorscheme> BuiltInSchemes();
  // The obstacles' main and shadow colours for each of the four schemes.
  struct ObstacleColor {
    glm::vec4 color;
    glm::vec4 shadowColor;
  };
  static std::vector<ObstacleColor> ObstacleColors();

 private:
  // HTML colour text to a colour; throws std::invalid_argument on bad text.
  static glm::vec4 HexToColor(const std::string& hex);
  void CheckMaterials() const;
  void ColourObstacles(int scheme) const;
};
