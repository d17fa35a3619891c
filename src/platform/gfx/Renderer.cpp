/*
 * Turns the engine's current scene into one drawn frame and records what it cost. A frame settles
 * the sky, fog and light first, then has the frame builder gather what the main camera sees, then
 * hands both to the GPU side. The builder's lists are still read after the draw to count
 * instances, so they must stay intact until then.
 */
#include "platform/gfx/Renderer.h"

#include <chrono>

#include "platform/content/Asset.h"
#include "platform/content/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/gfx/GpuScene.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"

namespace platform {
namespace {

gfx::SceneLook LookOf(Engine& engine, const glm::vec3& lightDirection) {
  RenderSettings& settings = RenderSettings::Of(engine);
  gfx::SceneLook look;
  // The result is written back to the settings, so the load is tried on one frame and later frames
  // reuse it.
  if (!settings.skybox) {
    try {
      settings.skybox = LoadAsset<Material>(RenderSettings::kDefaultSkybox);
    } catch (const ContentError& e) {
      // Without a sky file the default gradient stands in; said once per scene.
      Log::Warning(std::string("no sky material: ") + e.what());
      // Storing a placeholder, not leaving the field empty, keeps a failed load from being retried
      // and logged each frame.
      settings.skybox = Asset<Material>(std::make_shared<Material>("default sky"), "");
    }
  }
  const Material& sky = *settings.skybox;
  // A colour the material lacks keeps SceneLook's own default.
  if (sky.HasColor("_Color1")) look.skyTop = sky.GetColor("_Color1");
  if (sky.HasColor("_Color2")) look.skyBottom = sky.GetColor("_Color2");
  look.fog = settings.fog;
  look.fogColor = settings.fogColor;
  look.fogStart = settings.fogStartDistance;
  look.fogEnd = settings.fogEndDistance;
  look.toLight = -glm::normalize(lightDirection);
  return look;
}

}  // namespace

Renderer& Renderer::Of(Engine& engine) {
  return engine.GetOrAddService<Renderer>();
}

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

uint64_t Renderer::heldMeshUploads() const {
  return gpu_ ? gpu_->heldMeshUploads() : 0;
}

size_t Renderer::heldMeshBuffers() const {
  return gpu_ ? gpu_->heldMeshBuffers() : 0;
}

void Renderer::OnRender(Engine& engine) {
  RenderFrame(engine, engine.screenSize());
}

void Renderer::RenderFrame(Engine& engine, glm::ivec2 size) {
  const auto start = std::chrono::steady_clock::now();
  // Returning here leaves the previous frame's counts and time in place.
  if (size.x <= 0 || size.y <= 0) return;  // a minimised window has nothing to draw on
  if (!gpu_) gpu_ = std::make_unique<gfx::GpuScene>();
  const gfx::SceneLook look = LookOf(engine, lightDirection);
  const Camera* camera = Camera::Main();
  if (camera) {
    builder_.Build(engine, *camera, size);
  } else {
    builder_ = gfx::FrameBuilder();  // nothing but the sky
  }
  drawCalls_ = gpu_->Draw(builder_, look, size);
  // Two groups of 3 and 5 models with 4 shadows and 10 particles give 22.
  instances_ = builder_.shadows().size() + builder_.particles().size();
  for (const auto* list : {&builder_.opaqueGroups(), &builder_.transparentGroups()})
    for (const auto* g : *list) instances_ += g->models.size();
  lastFrameMs_ =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace platform
