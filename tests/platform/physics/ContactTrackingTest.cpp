// The contact tracker follows Bullet's manifold starts and ends: these cases take it through
// near misses, many pairs at once, pairs coming and going for a long time, and hooks that
// make more colliders leave while ends are delivered.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;
using namespace physicstest;

namespace {

class ContactTracking : public PhysicsTest {
 protected:
  // How many begins minus ends the object's recorder heard from `other`.
  int Balance(const std::string& self, const std::string& other) const {
    return log.Count(self + " begin " + other) - log.Count(self + " end " + other);
  }
};

// A big ball keeps manifold points up to 0.04 from the floor, so it can be near without
// touching: the pair waits, begins once a point comes within 0.01, and holds until the
// points are dropped.
TEST_F(ContactTracking, ANearPairWaitsForAPointToComeCloseAndThenHolds) {
  Box("Floor", {0, 0, 0}, {10, 1, 10}, false);
  auto go = GameObject::CreateDetached("Ball");
  go->AddComponent<SphereCollider>().radius = 2;
  auto& rb = go->AddComponent<Rigidbody>();
  rb.useGravity = false;
  go->AddComponent<ContactRecorder>(&log, "Ball");
  GameObject& ball = engine.Adopt(std::move(go));
  struct Gap {
    float gap;
    int begins;
    size_t touching;
  };
  const Gap path[] = {
      {0.02f, 0, 0},   // near: a point, but not close enough
      {0.02f, 0, 0},   // still waiting
      {0.005f, 1, 1},  // close: begins
      {0.03f, 1, 1},   // drifting off within the breaking distance: holds
      {0.002f, 1, 1},  // back again: no second begin
      {0.5f, 1, 0},    // gone: ends
  };
  for (const Gap& g : path) {
    SCOPED_TRACE("gap " + std::to_string(g.gap));
    ball.transform().SetPosition({0, 0.5f + 2 + g.gap, 0});
    Steps(1);
    EXPECT_EQ(log.Count("Ball begin Floor"), g.begins);
    EXPECT_EQ(log.Count("Floor begin Ball"), g.begins);
    EXPECT_EQ(world.touchingPairCount(), g.touching);
  }
  EXPECT_EQ(log.Count("Ball end Floor"), 1);
  EXPECT_EQ(log.Count("Floor end Ball"), 1);
}

// Bullet finds the pairs in an order of its own (addresses, broadphase); hooks always come
// in the order the colliders were made.
TEST_F(ContactTracking, BeginsOfOneStepComeInTheCollidersCreationOrder) {
  Box("Floor", {0, 0, 0}, {40, 1, 10}, false);
  std::vector<std::string> made;
  for (int i : {5, 2, 7, 0, 3, 6, 1, 4}) {  // made in an order unlike their places
    made.push_back("Box" + std::to_string(i));
    Box(made.back(), {-14.0f + 4.0f * static_cast<float>(i), 1.02f, 0}, {1, 1, 1}, true);
  }
  Steps(10);
  std::vector<std::string> heard;
  for (const std::string& line : log.lines)
    if (line.rfind("Floor begin ", 0) == 0) heard.push_back(line.substr(12));
  EXPECT_EQ(heard, made);
}

// Pairs come and go for a long time (bodies deactivated, woken, moved, destroyed, made
// anew) while slots and lists are reused: at the end every side that is still there has
// heard exactly one begin more than ends for what it touches now, and nothing else.
TEST_F(ContactTracking, BeginsAndEndsStayPairedThroughLongChurn) {
  Box("Floor", {0, 0, 0}, {100, 1, 100}, false);
  constexpr int kBoxes = 24;
  std::vector<Ref<GameObject>> boxes;
  std::vector<std::string> names;
  auto place = [&](int i) { return glm::vec3(-46.0f + 4.0f * static_cast<float>(i), 1.02f, 0); };
  int made = 0;
  for (int i = 0; i < kBoxes; ++i) {
    names.push_back("Box" + std::to_string(made++));
    boxes.emplace_back(Box(names.back(), place(i), {1, 1, 1}, true));
  }
  std::mt19937 random(7);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int round = 0; round < 300; ++round) {
    const int i = pick(kBoxes);
    GameObject* box = boxes[static_cast<size_t>(i)].get();
    switch (pick(4)) {
      case 0:
        box->SetActive(!box->activeSelf());
        break;
      case 1:  // lifted off and dropped back
        box->transform().SetPosition(place(i) + glm::vec3(0, 3, 0));
        break;
      case 2:  // destroyed, and another one made in its place
        engine.DestroyImmediate(*box);
        names[static_cast<size_t>(i)] = "Box" + std::to_string(made++);
        boxes[static_cast<size_t>(i)] =
            Box(names[static_cast<size_t>(i)], place(i), {1, 1, 1}, true);
        break;
      default:
        break;
    }
    Steps(1 + pick(3));
  }
  for (auto& box : boxes)
    if (!box->activeSelf()) box->SetActive(true);
  Steps(80);  // everything settles on the floor
  ASSERT_EQ(world.touchingPairCount(), static_cast<size_t>(kBoxes));
  int floorBalance = 0;
  for (int k = 0; k < made; ++k) floorBalance += Balance("Floor", "Box" + std::to_string(k));
  EXPECT_EQ(floorBalance, kBoxes);
  for (const std::string& name : names) EXPECT_EQ(Balance(name, "Floor"), 1) << name;
  for (const std::string& line : log.lines) EXPECT_EQ(line.find("<gone>"), std::string::npos);
}

// An end hook that deactivates another body: that body's ends are delivered at once, in
// the middle of the first delivery, and neither list loses or repeats an end.
TEST_F(ContactTracking, AnEndHookThatMakesAnotherBodyLeaveDeliversItsEndsToo) {
  Box("Floor", {0, 0, 0}, {20, 1, 20}, false);
  GameObject& a = Box("A", {-3, 1.02f, 0}, {1, 1, 1}, true);
  GameObject& b = Box("B", {3, 1.02f, 0}, {1, 1, 1}, true);
  Steps(20);
  ASSERT_EQ(world.touchingPairCount(), 2u);
  a.GetComponent<ContactRecorder>()->onEnd = [&](const Contact&) { b.SetActive(false); };
  a.transform().SetPosition({-3, 8, 0});
  Steps(1);
  EXPECT_EQ(log.lines[log.lines.size() - 4], "Floor end A");
  EXPECT_EQ(log.lines[log.lines.size() - 3], "A end Floor");
  EXPECT_EQ(log.lines[log.lines.size() - 2], "Floor end B");
  EXPECT_EQ(log.lines[log.lines.size() - 1], "B end Floor");
  EXPECT_EQ(world.touchingPairCount(), 0u);
  b.SetActive(true);
  Steps(100);  // A falls back from 8 m
  EXPECT_EQ(Balance("Floor", "A"), 1);
  EXPECT_EQ(Balance("Floor", "B"), 1);
  EXPECT_EQ(Balance("A", "Floor"), 1);
  EXPECT_EQ(Balance("B", "Floor"), 1);
}

// Who meets whom, for every kind of object against every other, overlapping from the start:
// something must move, a trigger needs a body on one side and meets no trigger, a body's
// own trigger does not meet it, and the layer matrix can part any of them.
enum class Kind { Static, StaticTrigger, Dynamic, Kinematic, OwnTrigger };

struct MeetCase {
  const char* name;
  Kind a, b;
  const char* expected;  // what A's recorder hears of B: "begin", "trigger" or "" (nothing)
};

void PrintTo(const MeetCase& c, std::ostream* os) {
  *os << c.name;
}

class WhoMeetsWhom : public ContactTracking, public ::testing::WithParamInterface<MeetCase> {
 protected:
  // The object whose recorder hears for `kind`: a trigger below a body reports to the body.
  GameObject& Make(const std::string& name, Kind kind, float x) {
    auto go = GameObject::CreateDetached(name);
    go->transform().SetPosition({x, 0, 0});
    go->SetLayer(kLayerCar);
    auto& box = go->AddComponent<BoxCollider>();
    box.isTrigger = kind == Kind::StaticTrigger;
    if (kind == Kind::Dynamic || kind == Kind::Kinematic || kind == Kind::OwnTrigger) {
      auto& rb = go->AddComponent<Rigidbody>();
      rb.useGravity = false;
      rb.isKinematic = kind == Kind::Kinematic;
    }
    go->AddComponent<ContactRecorder>(&log, name);
    if (kind == Kind::OwnTrigger) {
      // The body's own box is small and far above; its trigger child overlaps the other
      // object and the body's own place.
      box.size = glm::vec3(0.2f);
      box.center = {0, 3, 0};
      auto sensor = GameObject::CreateDetached(name + "Sensor");
      sensor->SetLayer(kLayerCar);
      sensor->AddComponent<BoxCollider>().isTrigger = true;
      sensor.release()->transform().SetParent(&go->transform(), false);
    }
    return engine.Adopt(std::move(go));
  }
};

TEST_P(WhoMeetsWhom, TheRulesAndTheLayerMatrixDecide) {
  const MeetCase& c = GetParam();
  Make("A", c.a, 0);
  Make("B", c.b, c.b == Kind::OwnTrigger ? 0.0f : 0.3f);
  Steps(2);
  const std::string expected = c.expected;
  EXPECT_EQ(log.Count("A begin B"), expected == "begin" ? 1 : 0);
  EXPECT_EQ(log.Count("A trigger B") + log.Count("A trigger BSensor"),
            expected == "trigger" ? 1 : 0);
  EXPECT_EQ(log.Count("A trigger ASensor") + log.Count("B trigger BSensor"), 0);  // own

  world.SetLayerCollision(kLayerCar, kLayerCar, false);
  log.lines.clear();
  engine.scenes().FindObject("B")->transform().SetPosition({0.1f, 0, 0});
  Steps(2);
  EXPECT_EQ(log.Count("A begin B") + log.Count("A trigger B") + log.Count("A trigger BSensor"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WhoMeetsWhom,
    ::testing::Values(
        MeetCase{"StaticStatic", Kind::Static, Kind::Static, ""},
        MeetCase{"StaticStaticTrigger", Kind::Static, Kind::StaticTrigger, ""},
        MeetCase{"TwoStaticTriggers", Kind::StaticTrigger, Kind::StaticTrigger, ""},
        MeetCase{"StaticDynamic", Kind::Static, Kind::Dynamic, "begin"},
        MeetCase{"StaticKinematic", Kind::Static, Kind::Kinematic, ""},
        MeetCase{"StaticBodysTrigger", Kind::Static, Kind::OwnTrigger, "trigger"},
        MeetCase{"StaticTriggerDynamic", Kind::StaticTrigger, Kind::Dynamic, "trigger"},
        MeetCase{"StaticTriggerKinematic", Kind::StaticTrigger, Kind::Kinematic, "trigger"},
        MeetCase{"StaticTriggerBodysTrigger", Kind::StaticTrigger, Kind::OwnTrigger, ""},
        MeetCase{"TwoDynamics", Kind::Dynamic, Kind::Dynamic, "begin"},
        MeetCase{"DynamicKinematic", Kind::Dynamic, Kind::Kinematic, "begin"},
        MeetCase{"DynamicBodysTrigger", Kind::Dynamic, Kind::OwnTrigger, "trigger"},
        MeetCase{"TwoKinematics", Kind::Kinematic, Kind::Kinematic, ""},
        MeetCase{"KinematicBodysTrigger", Kind::Kinematic, Kind::OwnTrigger, "trigger"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
