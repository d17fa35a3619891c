#pragma once

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"

namespace platform {

// The scene-wide render settings: fog for now. They belong to the loaded level, so a single
// scene load puts them back to the defaults before the new scene's creation steps run;
// an additive load keeps them.
class RenderSettings : public EngineService {
 public:
  static constexpr glm::vec4 kDefaultFogColor{0.5f, 0.5f, 0.5f, 1.0f};

  // The running engine's settings, made the first time they are asked for.
  static RenderSettings& Of(Engine& engine) { return engine.GetOrAddService<RenderSettings>(); }

  bool fog = false;
  glm::vec4 fogColor = kDefaultFogColor;

  void Reset() {
    fog = false;
    fogColor = kDefaultFogColor;
  }

  void OnSceneLoadBegin(Engine&, LoadMode mode) override {
    if (mode == LoadMode::Single) Reset();
  }
};

}  // namespace platform
