/*
 * Checks three parts of the platform core through their public calls: loading and unloading
 * scenes, seeded random numbers with GUIDs, and pointer input played from a timed script. The
 * scene tests share a fixture whose reader builds its objects in memory, then start a load and
 * step the engine to see on which frame it takes effect. The input test also counts frames, since
 * its expectations hold only at certain moments of engine time.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/Guid.h"
#include "platform/core/Random.h"
#include "platform/input/PointerInput.h"
#include "platform/input/ScriptedInput.h"

using platform::Engine;
using platform::LoadMode;

namespace {

// Two tiny scenes built in code, "First" (A) and "Second" (B with its child B1): core loads
// scenes through whatever reader is set, the content files are not its business.
std::vector<std::unique_ptr<platform::GameObject>> ReadTinyScene(const std::string& name,
                                                                 const std::string&,
                                                                 std::string& file) {
  // Set before the name is checked, so an unknown name has its file filled in too by the time the
  // reader throws.
  file = "tiny:" + name;
  std::vector<std::unique_ptr<platform::GameObject>> roots;
  if (name == "First") {
    roots.push_back(platform::GameObject::CreateDetached("A"));
  } else if (name == "Second") {
    roots.push_back(platform::GameObject::CreateDetached("B"));
    // Only roots go into the returned list. The child is released from its unique_ptr and reached
    // through its parent's transform instead.
    platform::GameObject* child = platform::GameObject::CreateDetached("B1").release();
    child->transform().SetParent(&roots.back()->transform(), false);
  } else {
    throw std::runtime_error("no scene " + name);
  }
  return roots;
}

class SceneLoadTest : public ::testing::Test {
 protected:
  // The reader is set by a free function rather than on the engine, and the fixture does not
  // restore the earlier one. It must be in place before a test's first load.
  SceneLoadTest() { platform::SetSceneReader(ReadTinyScene); }
  Engine engine;
};

}  // namespace

TEST_F(SceneLoadTest, ASingleLoadReplacesEverythingAtTheEndOfTheFrameAndRestartsTheLevelClock) {
  engine.scenes().LoadSceneNow("First");
  engine.RunFrames(30);
  // Taken while A is alive, so that the reference turning false later shows the object itself was
  // destroyed, not merely that a search by name misses it.
  platform::Ref<platform::GameObject> a(engine.scenes().FindObject("A"));
  auto load = engine.scenes().LoadScene("Second");
  EXPECT_FALSE(load->done);
  EXPECT_NE(engine.scenes().FindObject("A"), nullptr);  // nothing changes during the frame
  engine.RunFrame();
  EXPECT_TRUE(load->done);
  EXPECT_FALSE(a);
  EXPECT_NE(engine.scenes().FindObject("B1"), nullptr);
  EXPECT_EQ(engine.scenes().sceneCount(), 1u);
  EXPECT_EQ(engine.scenes().activeScene()->name(), "Second");
  EXPECT_FLOAT_EQ(engine.time().timeSinceLevelLoad, 0.0f);
  // The total clock runs on through the load: 31 frames at 1/60 s are about 0.52 s.
  EXPECT_GT(engine.time().time, 0.4f);
}

TEST_F(SceneLoadTest, AnAdditiveLoadCompletesAFrameLaterAndUnloadingDestroysItsObjects) {
  engine.scenes().LoadSceneNow("First");
  auto load = engine.scenes().LoadScene("Second", LoadMode::Additive);
  engine.RunFrame();
  EXPECT_FALSE(load->done);
  engine.RunFrame();
  ASSERT_TRUE(load->done);
  EXPECT_EQ(engine.scenes().sceneCount(), 2u);
  EXPECT_NE(engine.scenes().FindObject("A"), nullptr);
  EXPECT_NE(engine.scenes().FindObject("B"), nullptr);
  EXPECT_EQ(engine.scenes().activeScene()->name(), "First");

  // New objects go to the active scene, so "made" lands in Second. Unloading Second below then
  // also has to hand the active role back to First.
  engine.scenes().SetActiveScene(*engine.scenes().GetSceneByName("Second"));
  EXPECT_EQ(engine.CreateObject("made").scene()->name(), "Second");

  engine.scenes().UnloadScene("Second");
  engine.RunFrame();
  EXPECT_EQ(engine.scenes().sceneCount(), 1u);
  EXPECT_EQ(engine.scenes().FindObject("B"), nullptr);
  EXPECT_EQ(engine.scenes().activeScene()->name(), "First");
}

TEST(RandomAndGuid, TheSameSeedGivesTheSameSequenceAndGuidsAreVersionFour) {
  platform::Random::Seed(42);
  const float a = platform::Random::Value();
  const int b = platform::Random::Range(0, 10);
  platform::Random::Seed(42);
  // Both draws advance one sequence, so they are repeated in the order used after the first
  // seeding.
  EXPECT_EQ(platform::Random::Value(), a);
  EXPECT_EQ(platform::Random::Range(0, 10), b);
  for (int i = 0; i < 1000; ++i) {
    const int r = platform::Random::Range(3, 7);
    // The upper bound is excluded: Range(3, 7) gives 3 to 6. The empty range 5 to 5 below gives
    // its lower bound.
    ASSERT_TRUE(r >= 3 && r < 7);
    const float v = platform::Random::Value();
    ASSERT_TRUE(v >= 0 && v < 1);
  }
  EXPECT_EQ(platform::Random::Range(5, 5), 5);

  // The third group must open with the version digit 4 and the fourth with the variant digit 8, 9,
  // a or b, all in lower case.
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
  platform::PointerInput::Of(engine).SetSource(std::make_unique<platform::ScriptedInput>(
      std::vector<Key>{{0.1, true, {100, 50}}, {0.2, true, {300, 50}}, {0.3, false, {300, 50}}},
      glm::ivec2(800, 600)));
  engine.RunFrame();
  EXPECT_FALSE(platform::PointerInput::Of(engine).state().held);
  EXPECT_EQ(engine.screenSize(), glm::ivec2(800, 600));
  // With the frame above this makes six, and 6/60 s reaches the first key exactly. One frame more
  // and pressedThisFrame would already be false again.
  engine.RunFrames(5);  // 0.1 s
  EXPECT_TRUE(platform::PointerInput::Of(engine).state().held);
  EXPECT_TRUE(platform::PointerInput::Of(engine).state().pressedThisFrame);
  EXPECT_EQ(platform::PointerInput::Of(engine).state().position.x, 100);
  engine.RunFrame();
  EXPECT_FALSE(platform::PointerInput::Of(engine).state().pressedThisFrame);
  // Frame 13, about 0.217 s, is just past the second key at 0.2 s.
  engine.RunFrames(6);
  EXPECT_EQ(platform::PointerInput::Of(engine).state().position.x, 300);
  // Frame 18 falls on the release key. The count matters, as releasedThisFrame marks the frame of
  // the release.
  engine.RunFrames(5);  // 0.3 s
  EXPECT_FALSE(platform::PointerInput::Of(engine).state().held);
  EXPECT_TRUE(platform::PointerInput::Of(engine).state().releasedThisFrame);
}
