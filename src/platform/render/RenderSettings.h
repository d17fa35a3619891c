#pragma once

#include <glm/glm.hpp>

#include "platform/content/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"
#include "platform/render/Material.h"

namespace platform {

// The scene-wide render settings: linear distance fog and the sky. They belong to the loaded level,
// so a single scene load puts them back to the defaults before the new scene's creation steps run;
// an additive load keeps them.
class RenderSettings : public EngineService {
 public:
  static constexpr glm::vec4 kDefaultFogColor{0.5f, 0.5f, 0.5f, 1.0f};

  // The running engine's settings, made the first time they are asked for.
  static RenderSettings& Of(Engine& engine) { return engine.GetOrAddService<RenderSettings>(); }

  static constexpr float kDefaultFogStart = 40;
  static constexpr float kDefaultFogEnd = 220;
  static constexpr const char* kDefaultSkybox = "materials/colors/sky.json";

  bool fog = false;
  glm::vec4 fogColor = kDefaultFogColor;
  // Distances from the camera where the fog starts and where it hides everything.
  float fogStartDistance = kDefaultFogStart;
  float fogEndDistance = kDefaultFogEnd;
  // Drawn behind everything as a vertical gradient from "_Color1" (top) to "_Color2"
  // (bottom); none means the renderer loads kDefaultSkybox, the one the colour schemes
  // recolour.
  Asset<Material> skybox;

  void Reset() {
    fog = false;
    fogColor = kDefaultFogColor;
    fogStartDistance = kDefaultFogStart;
    fogEndDistance = kDefaultFogEnd;
    skybox = {};
  }

  void OnSceneLoadBegin(Engine&, LoadMode mode) override {
    if (mode == LoadMode::Single) Reset();
  }
};

}  // namespace platform
