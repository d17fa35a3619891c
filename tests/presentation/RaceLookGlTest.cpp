#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/GameRegistration.h"
#include "messaging/Mediator.h"
#include "platform/content/Asset.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Renderer.h"
#include "platform/gl/Framebuffer.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/uidraw/UiDrawer.h"
#include "platform/uidraw/WorldLabel.h"
#include "race/Car.h"
#include "support/GlTestContext.h"

namespace {

constexpr glm::ivec2 kScreen{270, 480};  // phone-shaped, as the game's window

bool Near(glm::u8vec4 pixel, glm::vec4 color, int tolerance) {
  for (int c = 0; c < 3; ++c)
    if (std::abs(int(pixel[c]) - int(color[c] * 255.0f + 0.5f)) > tolerance) return false;
  return true;
}

std::string Describe(glm::u8vec4 p) {
  return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

std::shared_ptr<const platform::Material> MaterialOf(const std::string& path) {
  return platform::LoadAsset<platform::Material>(path).shared();
}

// The first release level as the game draws it, with the content's materials and sky: the
// 3D frame, then the UI (world labels) over it, into an offscreen phone-shaped target.
class RaceLookGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PELOTON_REQUIRE_GL();
    platform::Log::SetConsoleLevel(platform::LogLevel::Error);
    RegisterGameComponents();
    engine.CreateObject("Mediator").AddComponent<Tolvane::Mediator>();
    platform::RenderSettings::Of(engine).skybox = {};  // the content's sky
    platform::Instantiate(*platform::LoadAsset<platform::GameObject>("levels/test_track.json"));
    platform::GameObject& cam = engine.CreateObject("Main Camera");
    camera = &cam.AddComponent<platform::Camera>();
  }
  void TearDown() override { platform::Log::SetConsoleLevel(platform::LogLevel::Info); }

  void LookFrom(glm::vec3 eye, glm::vec3 at) {
    camera->transform().SetPosition(eye);
    camera->transform().SetRotation(glm::quatLookAtLH(glm::normalize(at - eye), {0, 1, 0}));
  }
  Car& ParkCar(glm::vec3 at) {
    platform::GameObject& go =
        platform::Instantiate(*platform::LoadAsset<platform::GameObject>("cars/car_red.json"));
    go.transform().SetPosition(at);
    go.transform().SetEulerAngles({0, 90, 0});
    go.GetComponent<Car>()->SetEnabled(false);
    return *go.GetComponent<Car>();
  }
  void Draw() {
    platform::gl::Framebuffer target(kScreen);
    target.Bind();
    renderer.RenderFrame(engine, kScreen);
    labels.Draw(engine, kScreen);
    pixels = target.ReadPixels();
    platform::gl::Framebuffer::BindDefault();
  }
  glm::u8vec4 At(int x, int y) const { return platform::gl::PixelAt(pixels, kScreen.x, x, y); }
  glm::ivec2 ScreenOf(glm::vec3 world) const {
    const glm::vec3 p = camera->WorldToScreenPoint(world, glm::vec2(kScreen));
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
  }
  glm::u8vec4 AtWorld(glm::vec3 world) const {
    const glm::ivec2 p = ScreenOf(world);
    return At(p.x, p.y);
  }
  // Pixels within `radius` of `centre` that are white, as text and markings are.
  int WhiteAround(glm::ivec2 centre, int radius) const {
    int white = 0;
    for (int y = std::max(0, centre.y - radius); y < std::min(kScreen.y, centre.y + radius); ++y)
      for (int x = std::max(0, centre.x - radius); x < std::min(kScreen.x, centre.x + radius);
           ++x) {
        const glm::u8vec4 p = At(x, y);
        if (p.r > 235 && p.g > 235 && p.b > 235) ++white;
      }
    return white;
  }
  static bool LitOrShaded(glm::u8vec4 pixel, const platform::Material& m, int tolerance) {
    return Near(pixel, m.mainColor(), tolerance) || Near(pixel, m.GetColor("_SColor"), tolerance);
  }

  platform::Engine engine;
  platform::Renderer& renderer = platform::Renderer::Of(engine);
  platform::UiDrawer labels;
  platform::Camera* camera = nullptr;
  std::vector<uint8_t> pixels;
};

// Down the start straight from behind the start, as the race camera sees it: the dashes of
// the centre line are white on the dark road, a parked car shows its body colour, and the
// first gate's "x2" covers its place above the gate with white type.
TEST_F(RaceLookGlTest, TheRoadItsMarkingsACarAndTheGateLabelShow) {
  ParkCar({8, 0.3f, 0});
  LookFrom({-6, 7, 0}, {14, 0, 0});
  Draw();

  const auto road = MaterialOf("materials/asphalt.json");
  const auto markings = MaterialOf("materials/markings.json");
  const auto red = MaterialOf("materials/cars/red.json");
  // Dashes 2 m long every 5 m along the centre line from 1.5 m behind the start's lead-in:
  // one runs from x = 11.5 to 13.5, and the road between dashes is bare.
  const glm::u8vec4 dash = AtWorld({12.5f, 0.03f, 0});
  const glm::u8vec4 bare = AtWorld({15.0f, 0.0f, 0});
  const glm::u8vec4 onCar = AtWorld({7.15f, 0.3f, 0});
  EXPECT_TRUE(LitOrShaded(dash, *markings, 10)) << Describe(dash);
  EXPECT_TRUE(LitOrShaded(bare, *road, 10)) << Describe(bare);
  EXPECT_TRUE(LitOrShaded(onCar, *red, 12)) << Describe(onCar);

  // The label sits 2.2 above the gate's middle (the gate is at x = 22, 1 m high).
  const glm::ivec2 label = ScreenOf({22, 3.2f, 0});
  const int withLabel = WhiteAround(label, 30);
  for (auto* l : engine.scenes().FindObject("Gate2")->GetComponents<platform::WorldLabel>())
    l->SetEnabled(false);
  Draw();
  const int without = WhiteAround(label, 30);
  EXPECT_GT(withLabel - without, 150)
      << withLabel << " white pixels with the label, " << without << " without";
}

// Looking up, where only sky shows: the top row is the sky's top colour, the bottom row its
// bottom colour (the gradient runs over the screen's height).
TEST_F(RaceLookGlTest, TheSkyShowsItsTwoColoursAtTheTopAndBottomRows) {
  LookFrom({0, 2, 0}, {0, 100, 20});
  Draw();
  const auto sky = MaterialOf("materials/colors/sky.json");
  for (int x : {0, kScreen.x / 2, kScreen.x - 1}) {
    EXPECT_TRUE(Near(At(x, kScreen.y - 1), sky->GetColor("_Color1"), 4))
        << Describe(At(x, kScreen.y - 1));
    EXPECT_TRUE(Near(At(x, 0), sky->GetColor("_Color2"), 4)) << Describe(At(x, 0));
  }
}

}  // namespace
