/*
 * Drives a Duplicator through its life cycle: the original turns itself off in its first frame,
 * hands out copies, takes them back into a pool and hands them out again. The fixture builds a
 * parent and a configured original and runs one frame, so each test starts with the original
 * already hidden. From there control goes through Instantiate and ReturnToPool, and the pool on
 * the prototype is the state they share. The later tests cover misuse, which is logged, and the
 * loss of the prototype, which takes effect when a frame ends.
 */
#include "helpers/Duplicator.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "helpers/HelperRegistration.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using platform::Engine;
using platform::GameObject;
using platform::LogCapture;
using platform::LogLevel;
using Tolvane::Helpers::Duplicator;

namespace {

// Payload with one registered field, so a test can tell that a copy carries the original's data
// and can look up the matching component on the original.
class DuplicatedItem : public platform::Component {
 public:
  int value = 0;
};

class DuplicatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterHelperComponents();
    platform::RegisterComponent<DuplicatedItem>("DuplicatedItem")
        .Field("value", &DuplicatedItem::value);
    panel = &engine.CreateObject("Panel");
    // The parent is moved and turned so that the item's local and world placement differ. A copy
    // that kept world values, or lost its parent, would fail the local comparisons.
    panel->transform().SetLocalPosition({5, 0, 0});
    panel->transform().SetLocalEulerAngles({0, 90, 0});
    GameObject& item = engine.CreateObject("Item");
    // Parenting comes before the local values are set, so those values are relative to the panel.
    item.transform().SetParent(&panel->transform(), false);
    item.transform().SetLocalPosition({1, 2, 3});
    item.transform().SetLocalEulerAngles({0, 30, 0});
    item.transform().SetLocalScale({2, 2, 2});
    item.AddComponent<DuplicatedItem>().value = 7;
    prototype = &item.AddComponent<Duplicator>();
    engine.RunFrame();  // the original hides itself at start-up
  }
  // The tolerance is absolute and applies per component, so a single component off by more than
  // 1e-4 fails the whole comparison.
  static bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
  }

  Engine engine;
  GameObject* panel = nullptr;
  Duplicator* prototype = nullptr;
};

TEST_F(DuplicatorTest, OriginalHidesAndCopiesTakeItsParentAndLocalPlacement) {
  EXPECT_FALSE(prototype->gameObject().activeSelf());
  EXPECT_TRUE(prototype->isOriginalPrototype());

  DuplicatedItem* item = prototype->Instantiate<DuplicatedItem>();
  ASSERT_NE(item, nullptr);
  GameObject& copy = item->gameObject();
  EXPECT_NE(&copy, &prototype->gameObject());
  EXPECT_TRUE(copy.activeSelf());
  EXPECT_EQ(item->value, 7);
  EXPECT_EQ(copy.transform().parent(), &panel->transform());
  EXPECT_TRUE(Near(copy.transform().localPosition(), {1, 2, 3}));
  EXPECT_TRUE(Near(copy.transform().localEulerAngles(), {0, 30, 0}));
  EXPECT_TRUE(Near(copy.transform().localScale(), {2, 2, 2}));

  // The link runs from copy to original: an instance finds the prototype's component through
  // GetOriginal, while the prototype finds its own.
  Duplicator& instance = *copy.GetComponent<Duplicator>();
  EXPECT_FALSE(instance.isOriginalPrototype());
  EXPECT_EQ(instance.originalPrototype(), prototype);
  EXPECT_EQ(instance.GetOriginal<DuplicatedItem>(), prototype->GetComponent<DuplicatedItem>());
  EXPECT_EQ(prototype->GetOriginal<DuplicatedItem>(), prototype->GetComponent<DuplicatedItem>());
  engine.RunFrame();
  EXPECT_TRUE(copy.activeSelf());  // an instance does not hide itself at start-up
}

TEST_F(DuplicatorTest, ReturnedInstancesComeBackLastInFirstOutWithTheirEvent) {
  Duplicator* a = prototype->Instantiate<Duplicator>();
  Duplicator* b = prototype->Instantiate<Duplicator>();
  int returnsOfA = 0;
  a->OnReturnToPool.Add([&returnsOfA] { ++returnsOfA; });
  a->transform().SetPosition({-50, 0, 0});

  a->ReturnToPool();
  b->ReturnToPool();
  EXPECT_EQ(returnsOfA, 1);
  EXPECT_FALSE(a->gameObject().activeSelf());
  // The pool is an optional that holds a value once something has been returned. It sits on the
  // prototype, not on the returned instances.
  ASSERT_TRUE(prototype->_instancePool.has_value());
  EXPECT_EQ(prototype->_instancePool->size(), 2u);

  // The returns left the pool as a, b, so the newest entry b comes out first and a second. The
  // third request finds the pool empty and has to make a new copy.
  EXPECT_EQ(prototype->Instantiate<Duplicator>(), b);
  Duplicator* again = prototype->Instantiate<Duplicator>();
  EXPECT_EQ(again, a);
  EXPECT_TRUE(a->gameObject().activeSelf());
  Duplicator* fresh = prototype->Instantiate<Duplicator>();
  EXPECT_NE(fresh, a);
  EXPECT_NE(fresh, b);
}

TEST_F(DuplicatorTest, ReturningTheOriginalLogsAndDestroysIt) {
  LogCapture log;
  // A Ref turns false once its object is destroyed, so it can be tested after the frame, when a
  // raw pointer would dangle.
  platform::Ref<GameObject> original = &prototype->gameObject();
  prototype->ReturnToPool();
  EXPECT_EQ(log.Lines(LogLevel::Error),
            std::vector<std::string>{"Can't return to pool because the original prototype doesn't "
                                     "exist. Is this prototype the original?"});
  EXPECT_TRUE(original);  // destroyed at the end of the frame
  engine.RunFrame();
  EXPECT_FALSE(original);
}

TEST_F(DuplicatorTest, AddingToAnInstanceLogsAndStillPools) {
  Duplicator* a = prototype->Instantiate<Duplicator>();
  Duplicator* b = prototype->Instantiate<Duplicator>();
  // The names go into the logged message, so they are set before the capture to make its text
  // predictable.
  a->gameObject().SetName("A");
  b->gameObject().SetName("B");
  LogCapture log;
  // Here an instance, not the prototype, receives the returned object. The error is a report and
  // does not stop the call: B is deactivated and lands in A's own pool, from which A then hands it
  // out.
  a->AddToPool(*b);
  EXPECT_EQ(log.Lines(LogLevel::Error),
            std::vector<std::string>{
                "Adding B to prototype pool of A but this appears to be an instance itself?"});
  EXPECT_FALSE(b->gameObject().activeSelf());
  EXPECT_EQ(a->Instantiate<Duplicator>(), b);
}

TEST_F(DuplicatorTest, DestroyingThePrototypeStripsPooledInstances) {
  Duplicator* a = prototype->Instantiate<Duplicator>();
  Duplicator* out = prototype->Instantiate<Duplicator>();
  a->ReturnToPool();
  // The object and its Duplicator are tracked separately because they part ways: the pooled object
  // outlives the prototype, switched off, while its Duplicator is removed.
  platform::Ref<GameObject> pooled = &a->gameObject();
  platform::Ref<Duplicator> pooledDuplicator = a;
  platform::Ref<Duplicator> handedOut = out;
  engine.Destroy(prototype->gameObject());
  engine.RunFrame();
  ASSERT_TRUE(pooled);
  EXPECT_FALSE(pooled->activeSelf());
  EXPECT_FALSE(pooledDuplicator);
  EXPECT_EQ(pooled->GetComponent<Duplicator>(), nullptr);
  // A handed-out instance keeps its Duplicator; with its prototype gone it reads as original.
  ASSERT_TRUE(handedOut);
  EXPECT_TRUE(handedOut->isOriginalPrototype());
}

}  // namespace
