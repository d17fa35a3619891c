#include "helpers/SceneObjectPool.h"
#include "platform/content/SceneFile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "helpers/HelperRegistration.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"

using platform::Engine;
using platform::EngineOptions;
using platform::GameObject;

namespace {

// Counts enable-time set-ups, as a pooled car's would run on each hand-out.
class PoolProbe : public platform::Component {
 public:
  int enables = 0;
  void OnEnable() override { ++enables; }
};

class SceneObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterHelperComponents();
    platform::UseContentScenes();
    platform::RegisterComponent<PoolProbe>("PoolProbe");
  }
  static EngineOptions Options() {
    EngineOptions options;
    options.contentDir = (std::filesystem::path(__FILE__).parent_path() / "fixtures").string();
    return options;
  }
  // A pool on its own object, copying an active scene object `Model`.
  SceneObjectPool& MakePool(int preallocate) {
    model = &engine.CreateObject("Model");
    model->AddComponent<PoolProbe>();
    model->transform().SetLocalPosition({1, 2, 3});
    GameObject& host = engine.CreateObject("Pool");
    host.transform().SetLocalPosition({100, 0, 0});
    SceneObjectPool& pool = host.AddComponent<SceneObjectPool>();
    pool.source = platform::ObjectTemplate(*model);
    pool.preallocate = preallocate;
    return pool;
  }

  Engine engine{Options()};
  GameObject* model = nullptr;
};

TEST_F(SceneObjectPoolTest, PreallocatedCopiesComeOutLastMadeFirstThenFreshOnes) {
  SceneObjectPool& pool = MakePool(3);
  engine.RunFrame();
  ASSERT_EQ(pool.instances.size(), 3u);
  std::vector<GameObject*> made;
  for (auto& held : pool.instances) {
    ASSERT_TRUE(held);
    EXPECT_FALSE(held->activeSelf());
    EXPECT_NE(held.get(), model);
    made.push_back(held.get());
  }
  EXPECT_EQ(&pool.Pop(), made[2]);
  EXPECT_EQ(&pool.Pop(), made[1]);
  GameObject& third = pool.Pop();
  EXPECT_EQ(&third, made[0]);
  EXPECT_TRUE(third.activeSelf());
  EXPECT_EQ(third.GetComponent<PoolProbe>()->enables, 2);  // at copy time and at hand-out
  GameObject& fresh = pool.Pop();
  EXPECT_TRUE(std::find(made.begin(), made.end(), &fresh) == made.end());
  EXPECT_TRUE(fresh.activeSelf());
  EXPECT_EQ(fresh.transform().parent(), nullptr);  // a fresh copy is not parented
  EXPECT_TRUE(pool.instances.empty());
}

TEST_F(SceneObjectPoolTest, PushedLastIsPoppedFirstAndActive) {
  SceneObjectPool& pool = MakePool(0);
  engine.RunFrame();
  GameObject& a = engine.CreateObject("a");
  GameObject& b = engine.CreateObject("b");
  pool.Push(a);
  pool.Push(b);
  EXPECT_FALSE(a.activeSelf());
  EXPECT_FALSE(b.activeSelf());
  GameObject& popped = pool.Pop();
  EXPECT_EQ(&popped, &b);
  EXPECT_TRUE(b.activeSelf());
  EXPECT_FALSE(a.activeSelf());
}

TEST_F(SceneObjectPoolTest, ParentingFollowsTheSwitch) {
  SceneObjectPool& pool = MakePool(0);
  engine.RunFrame();
  GameObject& elsewhere = engine.CreateObject("Elsewhere");
  GameObject& item = engine.CreateObject("Item");
  item.transform().SetParent(&elsewhere.transform(), false);
  item.transform().SetLocalPosition({5, 0, 0});

  pool.Push(item);  // enableParenting off: stays where it is
  EXPECT_EQ(item.transform().parent(), &elsewhere.transform());
  pool.Pop();

  pool.enableParenting = true;  // no parent: under the pool's own object, world place kept
  pool.Push(item);
  EXPECT_EQ(item.transform().parent(), &pool.transform());
  EXPECT_FLOAT_EQ(item.transform().position().x, 5);
  pool.Pop();

  GameObject& holder = engine.CreateObject("Holder");
  pool.parent = &holder;
  pool.Push(item);
  EXPECT_EQ(item.transform().parent(), &holder.transform());
  // A destroyed parent reads as none.
  pool.Pop();
  item.transform().SetParent(&elsewhere.transform(), true);
  engine.DestroyImmediate(holder);
  pool.Push(item);
  EXPECT_EQ(item.transform().parent(), &pool.transform());
}

TEST_F(SceneObjectPoolTest, DestroyedHeldObjectsAreSkippedAndAMissingSourceIsNamed) {
  SceneObjectPool& pool = MakePool(0);
  engine.RunFrame();
  GameObject& a = engine.CreateObject("a");
  GameObject& b = engine.CreateObject("b");
  pool.Push(a);
  pool.Push(b);
  engine.DestroyImmediate(b);
  EXPECT_EQ(&pool.Pop(), &a);

  pool.source = {};
  try {
    pool.Pop();
    FAIL() << "popped without a source";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("\"Pool\""), std::string::npos) << e.what();
  }
}

// Filling a pool ahead must not change which copies come out when: what it held first (last
// returned first), then the new copies in the order a pool that ran dry would have made them.
TEST_F(SceneObjectPoolTest, ReserveFillsUnderTheHeldCopiesOldestOutFirst) {
  SceneObjectPool& pool = MakePool(2);
  pool.enableParenting = true;
  engine.RunFrame();
  GameObject* preallocated[] = {pool.instances[0].get(), pool.instances[1].get()};
  GameObject& returned = engine.CreateObject("returned");
  pool.Push(returned);
  GameObject& gone = engine.CreateObject("gone");
  pool.Push(gone);
  engine.DestroyImmediate(gone);  // a destroyed copy does not count as held

  pool.Reserve(6);
  ASSERT_EQ(pool.instances.size(), 6u);
  for (auto& held : pool.instances) {
    ASSERT_TRUE(held);
    EXPECT_FALSE(held->activeSelf());
    EXPECT_EQ(held->transform().parent(), &pool.transform());
  }
  EXPECT_EQ(&pool.Pop(), &returned);
  EXPECT_EQ(&pool.Pop(), preallocated[1]);
  EXPECT_EQ(&pool.Pop(), preallocated[0]);
  GameObject& firstMade = pool.Pop();
  GameObject& secondMade = pool.Pop();
  EXPECT_LT(firstMade.GetComponent<PoolProbe>()->creationSequence(),
            secondMade.GetComponent<PoolProbe>()->creationSequence());
  pool.Pop();
  EXPECT_TRUE(pool.instances.empty());

  // A pool that already holds enough makes nothing.
  pool.Push(firstMade);
  pool.Reserve(1);
  pool.Reserve(-3);
  ASSERT_EQ(pool.instances.size(), 1u);
  EXPECT_EQ(pool.instances[0].get(), &firstMade);
}

TEST_F(SceneObjectPoolTest, LoadsFromContentWithPrefabOrSceneSource) {
  engine.scenes().LoadSceneNow("pools");
  engine.RunFrame();
  SceneObjectPool& crates =
      *engine.scenes().FindObject("CratePool")->GetComponent<SceneObjectPool>();
  GameObject& held = *engine.scenes().FindObject("Held");
  EXPECT_EQ(crates.source.prefab().path(), "props/crate.json");
  EXPECT_TRUE(crates.enableParenting);
  ASSERT_EQ(crates.instances.size(), 2u);
  for (auto& crate : crates.instances) {
    EXPECT_EQ(crate->name(), "Crate");
    EXPECT_EQ(crate->transform().parent(), &held.transform());
    EXPECT_FALSE(crate->activeSelf());
    EXPECT_NE(crate->transform().Find("Lid"), nullptr);
  }

  // An inactive scene object as source: its copies come out active all the same.
  SceneObjectPool& models =
      *engine.scenes().FindObject("ModelPool")->GetComponent<SceneObjectPool>();
  ASSERT_EQ(models.instances.size(), 1u);
  GameObject& model = models.Pop();
  EXPECT_TRUE(model.activeInHierarchy());
  EXPECT_EQ(model.GetComponent<PoolProbe>()->enables, 1);
  GameObject& second = models.Pop();
  EXPECT_TRUE(second.activeInHierarchy());

  // A copied pool keeps its designer fields but none of the held copies.
  GameObject& copy = platform::Instantiate(crates.gameObject());
  SceneObjectPool& copied = *copy.GetComponent<SceneObjectPool>();
  EXPECT_EQ(copied.source.get(), crates.source.get());
  EXPECT_EQ(copied.preallocate, 2);
  EXPECT_EQ(copied.parent.get(), &held);
  EXPECT_TRUE(copied.instances.empty());
}

}  // namespace
