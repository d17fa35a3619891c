#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "RenderFixture.h"
#include "app/GameRegistration.h"
#include "messaging/Mediator.h"
#include "platform/content/Asset.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/gl/GlError.h"
#include "race/Car.h"

namespace gfxtest {
namespace {

// A level from content with cars on its start straight, seen from a chase camera: the cars
// show their body colour where they stand, the road its scheme colour against the ground.
// With PELOTON_SNAPSHOT_DIR set the frame is also written there as level.png to look at.
class LevelLookTest : public RenderTest {
 protected:
  LevelLookTest() { size_ = {270, 480}; }
};

TEST_F(LevelLookTest, CarsAndTrackShowInTheirMaterialsColours) {
  platform::Log::SetConsoleLevel(platform::LogLevel::Error);
  RegisterGameComponents();
  engine.CreateObject("Mediator").AddComponent<Tolvane::Mediator>();
  platform::RenderSettings::Of(engine).skybox = {};  // the content sky
  platform::Instantiate(*platform::LoadAsset<platform::GameObject>("levels/test_track.json"));
  const auto car = platform::LoadAsset<platform::GameObject>("cars/car_red.json");
  for (int i = 0; i < 6; ++i) {
    platform::GameObject& c = platform::Instantiate(*car);
    c.transform().SetPosition({8.0f + float(i / 3) * 3, 0.3f, float(i % 3) * 2.5f - 2.5f});
    c.transform().SetEulerAngles({0, 90, 0});
    c.GetComponent<Car>()->SetEnabled(false);
  }
  LookFrom({-6, 7, 0}, {14, 0, 0});
  Draw();
  EXPECT_NO_THROW(platform::gl::CheckError("the level frame"));

  const auto red = platform::LoadAsset<platform::Material>("materials/cars/red.json");
  const glm::u8vec4 onCar = AtWorld({7.15f, 0.3f, 0});
  EXPECT_TRUE(Near(onCar, red->mainColor(), 12) || Near(onCar, red->GetColor("_SColor"), 12))
      << Describe(onCar);
  const glm::u8vec4 road = AtWorld({30, 0, 2});
  const glm::u8vec4 ground = AtWorld({30, -9.5f, 9});
  EXPECT_NE(road, ground);
  if (const char* dir = std::getenv("PELOTON_SNAPSHOT_DIR")) {
    const std::string path = std::string(dir) + "/level.png";
    stbi_flip_vertically_on_write(1);
    stbi_write_png(path.c_str(), size_.x, size_.y, 4, Pixels().data(), size_.x * 4);
  }
}

}  // namespace
}  // namespace gfxtest
