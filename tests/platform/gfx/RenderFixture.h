#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Renderer.h"
#include "platform/gl/Framebuffer.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "support/GlTestContext.h"

namespace gfxtest {

// Distinct colours, far apart, so a probe can tell which one it hit.
const glm::vec4 kSkyTop(0.0f, 0.2f, 1.0f, 1);
const glm::vec4 kSkyBottom(1.0f, 1.0f, 0.0f, 1);
const glm::vec4 kBoxLit(0.9f, 0.1f, 0.1f, 1);
const glm::vec4 kBoxShade(0.2f, 0.0f, 0.4f, 1);
const glm::vec4 kFog(0.1f, 0.8f, 0.3f, 1);

inline bool Near(glm::u8vec4 pixel, glm::vec4 color, int tolerance = 6) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(int(pixel[c]) - int(color[c] * 255.0f + 0.5f)) > tolerance) return false;
  return true;
}

inline std::string Describe(glm::u8vec4 p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

// The sky's gradient colour at pixel row y of the test target.
inline glm::vec4 SkyAt(int y, int height = 120) {
  return glm::mix(kSkyBottom, kSkyTop, (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
}

// An engine with a camera, a sky of known colours and a renderer drawing into an offscreen
// target of 160 x 120 pixels.
class RenderTest : public ::testing::Test {
 protected:
  static constexpr glm::ivec2 kSize{160, 120};

  void SetUp() override {
    PELOTON_REQUIRE_GL();
    target_ = std::make_unique<platform::gl::Framebuffer>(size_);
    platform::RenderSettings& settings = platform::RenderSettings::Of(engine);
    settings.skybox = platform::Asset<platform::Material>(
        std::make_shared<platform::Material>("test sky", "sky_gradient", glm::vec4(1),
                                             std::vector<std::pair<std::string, glm::vec4>>{
                                                 {"_Color1", kSkyTop}, {"_Color2", kSkyBottom}}),
        "test sky");
    boxMaterial = platform::Asset<platform::Material>(
        std::make_shared<platform::Material>(
            "test box", "toon", kBoxLit,
            std::vector<std::pair<std::string, glm::vec4>>{{"_SColor", kBoxShade}}),
        "test box");
    // Above and behind the origin, looking down at it.
    LookFrom({0, 8, -8}, {0, 0, 0});
  }

  void TearDown() override {
    if (!target_) return;  // skipped: there is no context to talk to
    target_.reset();
    platform::gl::Framebuffer::BindDefault();
  }

  void LookFrom(glm::vec3 eye, glm::vec3 at) {
    if (!cameraObject_) {
      cameraObject_ = &engine.CreateObject("Camera");
      camera = &cameraObject_->AddComponent<platform::Camera>();
    }
    cameraObject_->transform().SetPosition(eye);
    cameraObject_->transform().SetRotation(glm::quatLookAtLH(glm::normalize(at - eye), {0, 1, 0}));
  }

  platform::GameObject& Shape(const std::string& mesh, glm::vec3 position, glm::vec3 size,
                              platform::Asset<platform::Material> material = {}) {
    platform::GameObject& go = engine.CreateObject(mesh);
    go.transform().SetPosition(position);
    auto& r = go.AddComponent<platform::MeshRenderer>();
    r.mesh = mesh;
    r.localBounds = platform::Bounds::FromCenterSize(glm::vec3(0), size);
    r.material = material ? material : boxMaterial;
    return go;
  }

  // Draws a frame and keeps its pixels.
  void Draw() {
    target_->Bind();
    renderer.RenderFrame(engine, size_);
    pixels_ = target_->ReadPixels();
  }

  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  glm::u8vec4 At(int x, int y) const { return platform::gl::PixelAt(pixels_, size_.x, x, y); }
  // The pixel where `world` projects.
  glm::u8vec4 AtWorld(glm::vec3 world) const {
    const glm::vec3 p = camera->WorldToScreenPoint(world, glm::vec2(size_));
    return At(static_cast<int>(p.x), static_cast<int>(p.y));
  }

  glm::ivec2 size_ = kSize;  // a test may set another before SetUp
  platform::Engine engine;
  platform::Renderer& renderer = platform::Renderer::Of(engine);
  platform::Camera* camera = nullptr;
  platform::Asset<platform::Material> boxMaterial;

 private:
  std::unique_ptr<platform::gl::Framebuffer> target_;
  platform::GameObject* cameraObject_ = nullptr;
  std::vector<uint8_t> pixels_;
};

}  // namespace gfxtest
