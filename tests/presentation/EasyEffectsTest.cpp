#include "presentation/EasyEffects.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/content/ObjectReader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/RenderRegistration.h"
#include "presentation/EffectTemplates.h"
#include "presentation/EffectsRegistration.h"

using platform::GameObject;
using platform::LogLevel;
using Tolvane::EasyEffects;
using Tolvane::ParticleSystemDefinition;
using namespace effectstest;

namespace {

// An effect player on "GameEasyEffects" that sits away from the origin, so that copies kept
// at their world placement show it.
class Effects : public ::testing::Test {
 protected:
  Effects() {
    platform::RegisterRenderComponents();
    RegisterEffectComponents();
    host = &engine.CreateObject("GameEasyEffects");
    host->transform().SetPosition({100, 0, 0});
    host->transform().SetEulerAngles({0, 90, 0});
  }

  // The player with `definitions`, its start-up step run.
  EasyEffects& Player(std::vector<ParticleSystemDefinition> definitions) {
    ee = &host->AddComponent<EasyEffects>();
    ee->definitions = std::move(definitions);
    engine.RunFrames(1);
    return *ee;
  }
  EasyEffects& Sparks() { return Player({Definition("sparks-1", OneShot("sparks-1"))}); }

  GameObject& SpawnCopy(const std::string& name, glm::vec3 at = glm::vec3(0)) {
    return ee->Spawn(name, at).gameObject();
  }
  // Frames until nothing is running (at most two seconds).
  void RunUntilAllReturned() {
    for (int i = 0; i < 120 && !ee->runningInstances.empty(); ++i) engine.RunFrame();
    ASSERT_TRUE(ee->runningInstances.empty());
  }
  size_t Held(const std::string& name) const { return ee->pools.at(name).Count(); }

  platform::Engine engine;
  GameObject* host = nullptr;
  EasyEffects* ee = nullptr;
};

}  // namespace

TEST_F(Effects, PlaysACopyAtThePointUnderThePlayer) {
  Sparks();
  const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  platform::ParticleSystem& ps = ee->Spawn("sparks-1", {1, 2, 3}, turn);
  GameObject& copy = ps.gameObject();

  EXPECT_EQ(copy.transform().parent(), &host->transform());
  const glm::vec3 p = copy.transform().position();
  EXPECT_NEAR(glm::distance(p, glm::vec3(1, 2, 3)), 0, 1e-4f);
  EXPECT_NEAR(std::abs(glm::dot(copy.transform().rotation(), turn)), 1, 1e-5f);
  EXPECT_TRUE(copy.activeInHierarchy());
  EXPECT_TRUE(ps.isPlaying());
  ASSERT_EQ(ee->runningInstances.size(), 1u);
  EXPECT_EQ(ee->runningInstances.front().ps.get(), &copy);
  EXPECT_EQ(*ee->runningInstances.front().name, "sparks-1");
  engine.RunFrame();
  EXPECT_EQ(ps.particleCount(), 3u);
}

// Two at once use two copies; once both have died out the next two reuse them, the one
// returned last first, and no new copy is made.
TEST_F(Effects, CopiesComeBackAndAreReusedLastReturnedFirst) {
  Sparks();
  GameObject& a = SpawnCopy("sparks-1");
  GameObject& b = SpawnCopy("sparks-1", {5, 0, 0});
  EXPECT_NE(&a, &b);
  EXPECT_EQ(ee->runningInstances.size(), 2u);

  RunUntilAllReturned();
  EXPECT_EQ(Held("sparks-1"), 2u);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  EXPECT_EQ(a.transform().parent(), &host->transform());

  EXPECT_EQ(&SpawnCopy("sparks-1"), &b);
  EXPECT_EQ(&SpawnCopy("sparks-1"), &a);
  EXPECT_EQ(Held("sparks-1"), 0u);
  EXPECT_TRUE(a.activeSelf());
  EXPECT_EQ(host->transform().childCount(), 2u);
}

// A copy stays out while any particle lives and comes back in the frame after the last died.
TEST_F(Effects, ACopyReturnsTheFrameAfterItsParticlesDie) {
  Player({Definition("long", OneShot("long", 0.2f))});
  platform::ParticleSystem& ps = ee->Spawn("long", {});
  int frames = 0;
  while (ps.IsAlive() && frames < 120) {
    EXPECT_EQ(ee->runningInstances.size(), 1u) << "frame " << frames;
    engine.RunFrame();
    ++frames;
  }
  EXPECT_GE(frames, 12);  // 0.2 s of particle life at 60 frames a second
  EXPECT_EQ(ee->runningInstances.size(), 1u);
  engine.RunFrame();
  EXPECT_TRUE(ee->runningInstances.empty());
  EXPECT_EQ(Held("long"), 1u);
}

// A returned copy plays afresh: its particles of the last use do not come back with it.
TEST_F(Effects, AReusedCopyStartsEmpty) {
  Sparks();
  platform::ParticleSystem& first = ee->Spawn("sparks-1", {});
  RunUntilAllReturned();
  platform::ParticleSystem& again = ee->Spawn("sparks-1", {0, 0, 9});
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(again.particleCount(), 0u);
  engine.RunFrame();
  EXPECT_EQ(again.particleCount(), 3u);
}

// Filled ahead, a pool hands out only copies it already held; the ones still playing keep
// their order (oldest first) while the finished ones in between go back.
TEST_F(Effects, ReservedCopiesServeABurstAndTheRunningStayInOrder) {
  Player({Definition("short", OneShot("short", 0.05f)), Definition("long", OneShot("long", 1))});
  ee->Reserve(3);
  EXPECT_EQ(Held("short"), 3u);
  EXPECT_EQ(Held("long"), 3u);
  GameObject& long1 = SpawnCopy("long");
  SpawnCopy("short");
  GameObject& long2 = SpawnCopy("long");
  SpawnCopy("short");
  GameObject& long3 = SpawnCopy("long");
  // Taken from what the pools held: nothing new was made.
  EXPECT_EQ(Held("long"), 0u);
  EXPECT_EQ(Held("short"), 1u);
  for (int i = 0; i < 10; ++i) engine.RunFrame();  // the short ones have died out
  ASSERT_EQ(ee->runningInstances.size(), 3u);
  EXPECT_EQ(ee->runningInstances[0].ps.get(), &long1);
  EXPECT_EQ(ee->runningInstances[1].ps.get(), &long2);
  EXPECT_EQ(ee->runningInstances[2].ps.get(), &long3);
  EXPECT_EQ(Held("short"), 3u);
  // Holding is what counts: the short pool holds enough, the long one gets a copy.
  ee->Reserve(1);
  EXPECT_EQ(Held("short"), 3u);
  EXPECT_EQ(Held("long"), 1u);
}

namespace {
// Plays another effect when its copy goes back to the pool (is deactivated).
class SpawnOnDisable : public platform::Component {
 public:
  int spawned = 0;
  void OnDisable() override {
    if (spawned++ == 0) EasyEffects::FindInstance("GameEasyEffects").Spawn("after", {});
  }
};
}  // namespace

// A copy going back runs its disable hooks; an effect they play joins the running ones
// and comes back in its turn.
TEST_F(Effects, AnEffectPlayedWhileACopyGoesBackRunsAndReturns) {
  Player({Definition("first", OneShot("first")), Definition("after", OneShot("after"))});
  GameObject& first = SpawnCopy("first");
  first.AddComponent<SpawnOnDisable>();
  for (int i = 0; i < 10 && Held("first") == 0; ++i) engine.RunFrame();
  EXPECT_EQ(Held("first"), 1u);
  ASSERT_EQ(ee->runningInstances.size(), 1u);
  EXPECT_EQ(*ee->runningInstances[0].name, "after");
  RunUntilAllReturned();
  EXPECT_EQ(Held("after"), 1u);
}

TEST_F(Effects, SpawnOfAnUnknownNameTakesNothing) {
  Sparks();
  SpawnCopy("sparks-1");
  RunUntilAllReturned();
  try {
    ee->Spawn("Sparks-1", {});  // names compare exactly
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "No particle system definition Sparks-1");
  }
  EXPECT_EQ(Held("sparks-1"), 1u);
  EXPECT_TRUE(ee->runningInstances.empty());
}

TEST_F(Effects, GetInstanceWithoutAPoolNamesIt) {
  Sparks();
  try {
    ee->GetInstance("dust-1");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "No particle system pool named dust-1");
  }
}

TEST_F(Effects, TheTemplateIsTheFirstDefinitionOfThatName) {
  const platform::ObjectTemplate first = OneShot("first");
  Player({Definition("a", first)});
  ee->definitions.push_back(Definition("a", OneShot("second")));
  EXPECT_EQ(ee->GetEffectTemplate("a").get(), first.get());
}

namespace {

// Start-up stops at the first bad definition; the ones after it get no pool.
struct BadDefinitionCase {
  const char* label;
  std::vector<ParticleSystemDefinition> (*definitions)();
  const char* error;
};

void PrintTo(const BadDefinitionCase& c, std::ostream* os) {
  *os << c.label;
}

}  // namespace

class EffectsStartUp : public Effects, public ::testing::WithParamInterface<BadDefinitionCase> {};

TEST_P(EffectsStartUp, StopsAtTheFirstBadDefinition) {
  platform::LogCapture log;
  Player(GetParam().definitions());
  EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().error)) << GetParam().error;
  EXPECT_EQ(ee->pools.count("good"), 1u);
  EXPECT_EQ(ee->pools.count("after"), 0u);
  EXPECT_NO_THROW(ee->Spawn("good", {}));
  EXPECT_THROW(ee->Spawn("after", {}), std::runtime_error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectsStartUp,
    ::testing::Values(BadDefinitionCase{"TemplateWithoutParticleSystem",
                                        [] {
                                          auto root = GameObject::CreateDetached("empty");
                                          std::shared_ptr<const GameObject> shared =
                                              std::move(root);
                                          return std::vector<ParticleSystemDefinition>{
                                              Definition("good", OneShot("good")),
                                              Definition("bad", platform::ObjectTemplate(
                                                                    platform::Asset<GameObject>(
                                                                        shared, "e"))),
                                              Definition("after", OneShot("after"))};
                                        },
                                        "No particle system in $bad"},
                      BadDefinitionCase{"NoTemplate",
                                        [] {
                                          return std::vector<ParticleSystemDefinition>{
                                              Definition("good", OneShot("good")),
                                              Definition("unset", platform::ObjectTemplate()),
                                              Definition("after", OneShot("after"))};
                                        },
                                        "No particle system in $unset"},
                      BadDefinitionCase{"NameUsedTwice",
                                        [] {
                                          return std::vector<ParticleSystemDefinition>{
                                              Definition("good", OneShot("good")),
                                              Definition("good", OneShot("good again")),
                                              Definition("after", OneShot("after"))};
                                        },
                                        "Duplicate particle system pool named good"}),
    [](const ::testing::TestParamInfo<BadDefinitionCase>& info) { return info.param.label; });

// A looping effect is played but never taken back; the designer is warned, also when only a
// child system loops.
TEST_F(Effects, ALoopingEffectWarnsAndNeverReturns) {
  platform::LogCapture log;
  auto root = GameObject::CreateDetached("trail");
  root->AddComponent<platform::ParticleSystem>().looping = false;
  auto child = GameObject::CreateDetached("glow");
  child->AddComponent<platform::ParticleSystem>();  // loops by default
  child.release()->transform().SetParent(&root->transform(), false);
  std::shared_ptr<const GameObject> childLoops = std::move(root);
  Player({Definition("loop", OneShot("loop", 0.05f, true)),
          Definition("child-loops",
                     platform::ObjectTemplate(platform::Asset<GameObject>(childLoops, "t")))});
  EXPECT_EQ(log.Lines(LogLevel::Warning),
            (std::vector<std::string>{
                "Particle system loop is looping, it will never return to EasyEffects pool",
                "Particle system child-loops is looping, it will never return to EasyEffects "
                "pool"}));
  SpawnCopy("loop");
  engine.RunFrames(300);
  EXPECT_EQ(ee->runningInstances.size(), 1u);
  EXPECT_EQ(Held("loop"), 0u);
}

TEST_F(Effects, FindInstanceNamesWhatIsMissing) {
  Sparks();
  EXPECT_EQ(&EasyEffects::FindInstance("GameEasyEffects"), ee);
  engine.CreateObject("Plain");
  GameObject& hidden = engine.CreateObject("Hidden");
  hidden.AddComponent<EasyEffects>();
  hidden.SetActive(false);
  for (auto [name, error] : {std::pair{"Nowhere", "No EasyEffects named Nowhere"},
                             std::pair{"Hidden", "No EasyEffects named Hidden"},
                             std::pair{"Plain", "No EasyEffects component on Plain"}}) {
    try {
      EasyEffects::FindInstance(name);
      ADD_FAILURE() << name << ": no error";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), error);
    }
  }
}

// Copies destroyed behind the player's back (with a tool, or a parent) are forgotten, not
// followed: a running one drops out, a held one is replaced by a new copy.
TEST_F(Effects, DestroyedCopiesAreForgotten) {
  Sparks();
  GameObject& running = SpawnCopy("sparks-1");
  engine.DestroyImmediate(running);
  engine.RunFrame();
  EXPECT_TRUE(ee->runningInstances.empty());

  GameObject& held = SpawnCopy("sparks-1");
  RunUntilAllReturned();
  ASSERT_EQ(Held("sparks-1"), 1u);
  engine.DestroyImmediate(held);
  GameObject& fresh = SpawnCopy("sparks-1");
  EXPECT_TRUE(fresh.activeSelf());
  EXPECT_EQ(Held("sparks-1"), 0u);
  RunUntilAllReturned();
  EXPECT_EQ(Held("sparks-1"), 1u);
}

// The random placements stay in their shapes and use all of them.
TEST_F(Effects, RandomPlacementsStayInTheirShapes) {
  Sparks();
  platform::Random::Seed(42);
  const glm::vec3 c(3, -2, 7);
  const float r = 2;
  glm::vec3 sumOn(0);
  int innerHalf = 0;
  const platform::Bounds box = platform::Bounds::FromCenterSize(c, {2, 4, 6});
  glm::vec3 lo(1e9f), hi(-1e9f);
  const int n = 400;
  for (int i = 0; i < n; ++i) {
    const glm::vec3 on = ee->SpawnOnSphere("sparks-1", c, r).transform().position();
    EXPECT_NEAR(glm::distance(on, c), r, 1e-3f);
    sumOn += on - c;
    const float in = glm::distance(ee->SpawnInSphere("sparks-1", c, r).transform().position(), c);
    EXPECT_LE(in, r + 1e-3f);
    if (in < r / 2) ++innerHalf;
    const glm::vec3 b = ee->SpawnInBox("sparks-1", box).transform().position();
    EXPECT_TRUE(box.Contains(b)) << b.x << " " << b.y << " " << b.z;
    lo = glm::min(lo, b);
    hi = glm::max(hi, b);
  }
  // Uniform over the surface: the offsets average out near the centre.
  EXPECT_LT(glm::length(sumOn / float(n)), 0.3f * r);
  EXPECT_GT(innerHalf, n / 4);                          // the radius is scaled by a uniform factor
  EXPECT_LT(glm::distance(hi - lo, box.size()), 0.3f);  // it reaches every side
}

namespace {
// Plays an effect from its own start-up step, at the default execution order.
struct PlaysAtStartUp : platform::Component {
  bool played = false;
  void OnStart() override {
    EasyEffects::FindInstance("GameEasyEffects").Spawn("sparks-1", {});
    played = true;
  }
};
}  // namespace

// The pools are built before default-order start-ups, whichever was created first.
TEST_F(Effects, PoolsAreReadyForOtherStartUps) {
  auto& early = engine.CreateObject("Early").AddComponent<PlaysAtStartUp>();
  Sparks();
  EXPECT_TRUE(early.played);
  EXPECT_EQ(ee->runningInstances.size(), 1u);
}

TEST(EasyEffectsContent, DefinitionsLoadFromContent) {
  platform::Engine engine;
  platform::RegisterRenderComponents();
  RegisterEffectComponents();
  auto set = platform::ReadPrefab(nlohmann::json::parse(R"({
    "name": "GameEasyEffects",
    "components": [{"type": "EasyEffects", "definitions": [
      {"particleSystem": "effects/sparks-1.json", "name": "sparks-1"},
      {"name": "unset"}]}]
  })"),
                                  "inline.json");
  const auto& defs = set->GetComponent<EasyEffects>()->definitions;
  ASSERT_EQ(defs.size(), 2u);
  EXPECT_EQ(defs[0].name, "sparks-1");
  ASSERT_TRUE(defs[0].particleSystem);
  EXPECT_NE(defs[0].particleSystem.get()->GetComponent<platform::ParticleSystem>(), nullptr);
  EXPECT_FALSE(defs[1].particleSystem);

  try {
    platform::ReadPrefab(nlohmann::json::parse(R"({"name": "E", "components": [
      {"type": "EasyEffects", "definitions": [{"system": "effects/sparks-1.json"}]}]})"),
                         "inline.json");
    FAIL() << "no error";
  } catch (const platform::ContentError& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find("inline.json"), std::string::npos) << text;
    EXPECT_NE(text.find("EasyEffects.definitions[0]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"system\""), std::string::npos) << text;
  }
}
