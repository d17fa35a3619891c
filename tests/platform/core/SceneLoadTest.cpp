#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Guid.h"
#include "platform/core/Random.h"
#include "platform/input/ScriptedInput.h"
#include "support/TempDir.h"

using platform::Engine;
using platform::LoadMode;

namespace {

// A content folder of its own with two tiny scenes, "First" and "Second".
class SceneLoadTest : public ::testing::Test {
 protected:
  static std::filesystem::path MakeContent(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "First.json") << R"({"objects": [{"name": "A"}]})";
    std::ofstream(dir / "scenes" / "Second.json")
        << R"({"objects": [{"name": "B", "children": [{"name": "B1"}]}]})";
    return dir;
  }
  static platform::EngineOptions Options(const std::filesystem::path& dir) {
    platform::EngineOptions o;
    o.contentDir = dir.string();
    return o;
  }
  TempDir content;
  std::filesystem::path dir = MakeContent(content.path);
  Engine engine{Options(dir)};
};

}  // namespace

TEST_F(SceneLoadTest, ASingleLoadReplacesEverythingAtTheEndOfTheFrameAndRestartsTheLevelClock) {
  engine.LoadSceneNow("First");
  engine.RunFrames(30);
  platform::Ref<platform::GameObject> a(engine.FindObject("A"));
  auto load = engine.LoadScene("Second");
  EXPECT_FALSE(load->done);
  EXPECT_NE(engine.FindObject("A"), nullptr);  // nothing changes during the frame
  engine.RunFrame();
  EXPECT_TRUE(load->done);
  EXPECT_FALSE(a);
  EXPECT_NE(engine.FindObject("B1"), nullptr);
  EXPECT_EQ(engine.sceneCount(), 1u);
  EXPECT_EQ(engine.activeScene()->name(), "Second");
  EXPECT_FLOAT_EQ(engine.time().timeSinceLevelLoad, 0.0f);
  EXPECT_GT(engine.time().time, 0.4f);
}

TEST_F(SceneLoadTest, AnAdditiveLoadCompletesAFrameLaterAndUnloadingDestroysItsObjects) {
  engine.LoadSceneNow("First");
  auto load = engine.LoadScene("Second", LoadMode::Additive);
  engine.RunFrame();
  EXPECT_FALSE(load->done);
  engine.RunFrame();
  ASSERT_TRUE(load->done);
  EXPECT_EQ(engine.sceneCount(), 2u);
  EXPECT_NE(engine.FindObject("A"), nullptr);
  EXPECT_NE(engine.FindObject("B"), nullptr);
  EXPECT_EQ(engine.activeScene()->name(), "First");

  engine.SetActiveScene(*engine.GetSceneByName("Second"));
  EXPECT_EQ(engine.CreateObject("made").scene()->name(), "Second");

  engine.UnloadScene("Second");
  engine.RunFrame();
  EXPECT_EQ(engine.sceneCount(), 1u);
  EXPECT_EQ(engine.FindObject("B"), nullptr);
  EXPECT_EQ(engine.activeScene()->name(), "First");
}

TEST(RandomAndGuid, TheSameSeedGivesTheSameSequenceAndGuidsAreVersionFour) {
  platform::Random::Seed(42);
  const float a = platform::Random::Value();
  const int b = platform::Random::Range(0, 10);
  platform::Random::Seed(42);
  EXPECT_EQ(platform::Random::Value(), a);
  EXPECT_EQ(platform::Random::Range(0, 10), b);
  for (int i = 0; i < 1000; ++i) {
    const int r = platform::Random::Range(3, 7);
    ASSERT_TRUE(r >= 3 && r < 7);
    const float v = platform::Random::Value();
    ASSERT_TRUE(v >= 0 && v < 1);
  }
  EXPECT_EQ(platform::Random::Range(5, 5), 5);

  const std::regex v4("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    const std::string g = platform::NewGuid();
    EXPECT_TRUE(std::regex_match(g, v4)) << g;
    seen.insert(g);
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST(ScriptedInput, PlaysItsKeysByTimeAndMarksPressesAndReleases) {
  Engine engine;
  using Key = platform::ScriptedInput::Key;
  engine.SetInputSource(std::make_unique<platform::ScriptedInput>(
      std::vector<Key>{{0.1, true, {100, 50}}, {0.2, true, {300, 50}}, {0.3, false, {300, 50}}},
      glm::ivec2(800, 600)));
  engine.RunFrame();
  EXPECT_FALSE(engine.pointer().held);
  EXPECT_EQ(engine.pointer().screenSize, glm::ivec2(800, 600));
  engine.RunFrames(5);  // 0.1 s
  EXPECT_TRUE(engine.pointer().held);
  EXPECT_TRUE(engine.pointer().pressedThisFrame);
  EXPECT_EQ(engine.pointer().position.x, 100);
  engine.RunFrame();
  EXPECT_FALSE(engine.pointer().pressedThisFrame);
  engine.RunFrames(6);
  EXPECT_EQ(engine.pointer().position.x, 300);
  engine.RunFrames(5);  // 0.3 s
  EXPECT_FALSE(engine.pointer().held);
  EXPECT_TRUE(engine.pointer().releasedThisFrame);
}
