/*
 * Runs pickups and the ObjectsController in a small race scene, with the fixture's recorder
 * collecting the messages that pickups send. The pickup tests put cars onto money or a finish and
 * check that each is collected once. The controller tests place objects around the camera, run
 * frames and read which are active. The controller works in slices of 30 objects a frame, so tests
 * with few objects need only one frame.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "race/Deactivatable.h"
#include "race/FinishPickup.h"
#include "race/MoneyPickup.h"
#include "race/ObjectsController.h"
#include "support/RaceFixture.h"

using platform::GameObject;
using platform::Rigidbody;
using racetest::RaceFixture;

namespace {

class TrackObjects : public RaceFixture {
 protected:
  // A managed level object at `position`, active or not.
  Deactivatable& Managed(const std::string& name, glm::vec3 position, bool active) {
    // The component is added while the object is active, and the requested state is set last.
    GameObject& go = engine.CreateObject(name);
    go.transform().SetPosition(position);
    auto& d = go.AddComponent<Deactivatable>();
    go.SetActive(active);
    return d;
  }

  // The camera at the origin looking horizontally along +z: the reference point is then
  // (0, 0, -15) with the default offset.
  ObjectsController& Controller(std::vector<platform::Ref<Deactivatable>> objects) {
    // The main camera is created here, so a test that wants another view must move the camera
    // after this call.
    MainCamera({0, 0, 0});
    auto& oc = engine.CreateObject("ObjectsController").AddComponent<ObjectsController>();
    oc.SetObjects(std::move(objects));
    return oc;
  }

  // The pickup also carries a Deactivatable, so a controller can manage it and a collected one can
  // be marked as completely disabled.
  MoneyPickup& Money(glm::vec3 position, int amount) {
    GameObject& go = Box("Money", position, {2, 2, 2}, "Pickup", true);
    auto& money = go.AddComponent<MoneyPickup>();
    money.amount = amount;
    go.AddComponent<Deactivatable>();
    return money;
  }
};

TEST_F(TrackObjects, MoneyWorthFiveIsPickedUpOnceAndNeverComesBack) {
  MoneyPickup& money = Money({0, 0.5f, 20}, 5);
  GameObject& go = money.gameObject();
  // The controller manages the pickup here, so the test also covers its attempts to switch a near
  // object back on.
  ObjectsController& oc = Controller({go.GetComponent<Deactivatable>()});
  // The car appears at the pickup's own position, so one frame is enough for them to meet.
  Car& car = SpawnCar("Car", {0, 0.5f, 20}, {0, 0, 0}, false);
  engine.RunFrame();

  ASSERT_EQ(rec.money.size(), 1u);
  EXPECT_EQ(rec.money[0].amount, 5);
  EXPECT_EQ(rec.money[0].pickup.get(), &go);
  EXPECT_TRUE(money.PickedUp());
  // This flag is what keeps the controller from reactivating the object. Being inactive alone
  // would not, since near inactive objects are switched on.
  EXPECT_TRUE(go.GetComponent<Deactivatable>()->completelyDisabled);
  EXPECT_FALSE(go.activeSelf());
  EXPECT_FALSE(car.Destroyed());

  // Near and ahead of the camera, it stays away; a second car finds nothing there.
  SpawnCar("Second", {0, 0.5f, 20}, {0, 0, 0}, false);
  engine.RunFrames(10);
  EXPECT_FALSE(go.activeSelf());
  EXPECT_EQ(rec.money.size(), 1u);
  // A collected object stays in the controller's list, so the list does not shrink while it is
  // being walked.
  EXPECT_EQ(oc.objects.size(), 1u);
}

TEST_F(TrackObjects, AWreckStillCollectsWhatItSlidesInto) {
  MoneyPickup& money = Money({0, 0.5f, 20}, 2);
  Car& car = SpawnCar("Car", {0, 0.5f, 10}, {0, 0, 0}, false);
  // The car is wrecked 10 units short of the money and only then moved onto it, so it is already a
  // wreck when they touch.
  car.DestroyCar();
  car.transform().SetPosition({0, 0.5f, 20});
  Steps(1);
  ASSERT_EQ(rec.money.size(), 1u);
  EXPECT_TRUE(money.PickedUp());
}

TEST_F(TrackObjects, MoneySpinsHalfATurnPerSecondUntilCollected) {
  MoneyPickup& money = Money({0, 0.5f, 20}, 1);
  // 50 frames turn the money by 180 degrees, which is 3.6 degrees a frame.
  engine.RunFrames(50);
  racetest::ExpectRotationNear(money.transform().localRotation(),
                               platform::EulerToQuat({0, 180, 0}), 1e-3f);
}

TEST_F(TrackObjects, TwoCarsReachingTheFinishInOneStepEndTheLevelOnce) {
  GameObject& finish = Box("Finish", {0, 0.5f, 50}, {6, 2, 2}, "Pickup", true);
  FinishPickup& pickup = finish.AddComponent<FinishPickup>();
  // Both cars stand at the finish's depth, one unit to either side of its centre, so both reach it
  // in the same step.
  SpawnCar("A", {-1, 0.5f, 50}, {0, 0, 0}, false);
  SpawnCar("B", {1, 0.5f, 50}, {0, 0, 0}, false);
  Steps(1);
  EXPECT_EQ(rec.finishes, 1);
  EXPECT_TRUE(pickup.PickedUp());
  // The cars are still at the finish, and further steps must not report it again.
  Steps(5);
  EXPECT_EQ(rec.finishes, 1);
}

TEST_F(TrackObjects, PickupsStillCollectWithoutAMediator) {
  // The mediator has to be gone before the pickup is collected, so that there is nobody to receive
  // the message.
  engine.DestroyImmediate(*engine.scenes().FindObject("Mediator"));
  MoneyPickup& money = Money({0, 0.5f, 20}, 3);
  // Called directly, with the money's own collider standing in for a car's.
  money.Pickup(*money.GetComponent<platform::BoxCollider>());
  EXPECT_TRUE(money.PickedUp());
  EXPECT_FALSE(money.gameObject().activeSelf());
  // The pickup is collected and switched off as usual, and only the message is missing.
  EXPECT_TRUE(rec.money.empty());
}

// The expected walk of the controller through a list of count objects. An entry such as {0, 0} is
// a frame in which no object is examined.
struct SliceCase {
  int count;
  std::vector<std::pair<int, int>> examinedPerFrame;  // [first, end) per frame
  int indexAfter;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SliceCase& c, std::ostream* os) {
  *os << c.count << " objects";
}

class ObjectSlices : public TrackObjects, public ::testing::WithParamInterface<SliceCase> {};

// Before every frame each object is put where its examination would flip it (active ones
// far away, inactive ones near), so the objects that flipped are the ones examined.
TEST_P(ObjectSlices, ThirtyObjectsAreExaminedPerFrameFrontToBack) {
  const SliceCase& c = GetParam();
  std::vector<platform::Ref<Deactivatable>> objects;
  for (int i = 0; i < c.count; ++i)
    objects.emplace_back(Managed("O" + std::to_string(i), {0, 0, 10}, true));
  ObjectsController& oc = Controller(objects);

  for (size_t frame = 0; frame < c.examinedPerFrame.size(); ++frame) {
    std::vector<bool> before;
    for (auto& o : objects) {
      // The state before the frame is kept, because a change of state is the only sign that an
      // object was examined.
      const bool active = o->gameObject().activeSelf();
      before.push_back(active);
      // An active object goes to z 500, out of reach, and an inactive one to z 10, within reach.
      // Examining either one changes its state, and an object that was skipped keeps it.
      o->transform().SetPosition(active ? glm::vec3(0, 0, 500) : glm::vec3(0, 0, 10));
    }
    engine.RunFrame();
    const auto [first, end] = c.examinedPerFrame[frame];
    for (int i = 0; i < c.count; ++i) {
      const bool flipped = objects[static_cast<size_t>(i)]->gameObject().activeSelf() !=
                           before[static_cast<size_t>(i)];
      // Checked for objects outside the slice too, so examining too many fails just as examining
      // too few does.
      EXPECT_EQ(flipped, i >= first && i < end) << "frame " << frame + 1 << ", object " << i;
    }
  }
  EXPECT_EQ(oc.index, c.indexAfter);
}

// With 70 objects the third frame covers only 60 to 69, which ends the round, and the fourth
// starts again at 0 and leaves the index at 30. With 60 the second slice ends exactly at the end
// of the list, so the third frame examines nothing and only the fourth starts over. With 10 each
// frame reaches the end and leaves the index at 0.
INSTANTIATE_TEST_SUITE_P(
    Counts, ObjectSlices,
    ::testing::Values(SliceCase{70, {{0, 30}, {30, 60}, {60, 70}, {0, 30}}, 30},
                      SliceCase{60, {{0, 30}, {30, 60}, {0, 0}, {0, 30}}, 30},
                      SliceCase{10, {{0, 10}, {0, 10}}, 0}),
    [](const auto& info) { return "Objects" + std::to_string(info.param.count); });

// One object's place and starting state, with the state expected after a single frame. The field
// disabled sets completelyDisabled before that frame.
struct PlaceCase {
  const char* name;
  glm::vec3 position;
  bool startActive;
  bool disabled;
  bool endActive;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.name;
}

class ObjectPlaces : public TrackObjects, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ObjectPlaces, ObjectsNearAndAheadOfTheReferencePointAreActive) {
  const PlaceCase& c = GetParam();
  Deactivatable& d = Managed("O", c.position, c.startActive);
  d.completelyDisabled = c.disabled;
  Controller({&d});
  engine.RunFrame();
  EXPECT_EQ(d.gameObject().activeSelf(), c.endActive);
}

// Distances are taken from the reference point (0, 0, -15). An object at z 55 is 70 away and still
// active, while 55.01 is too far. At z -10 an object is behind the camera but 5 ahead of the
// reference point, and at -16 it is 1 behind it. The point (0, 40, -14) is about 40 away and 1
// ahead, so it is active, while (0, 70, 0) is about 71.6 away.
INSTANTIATE_TEST_SUITE_P(
    Places, ObjectPlaces,
    ::testing::Values(PlaceCase{"ExactlyAtActiveDistance", {0, 0, 55}, false, false, true},
                      PlaceCase{"ActiveAtActiveDistanceStays", {0, 0, 55}, true, false, true},
                      PlaceCase{"AHairFarther", {0, 0, 55.01f}, true, false, false},
                      PlaceCase{"TenBehindTheCamera", {0, 0, -10}, true, false, true},
                      PlaceCase{"SixteenBehindTheCamera", {0, 0, -16}, true, false, false},
                      PlaceCase{"SixteenBehindStaysOff", {0, 0, -16}, false, false, false},
                      PlaceCase{"HeightCountsOnlyInTheDistance", {0, 40, -14}, false, false, true},
                      PlaceCase{"HighOutOfReach", {0, 70, 0}, true, false, false},
                      PlaceCase{"CompletelyDisabledNear", {0, 0, 10}, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// With the camera looking down, the dividing plane stays vertical: an object far above but
// horizontally ahead of the reference point is ahead, one far below and behind is not.
TEST_F(TrackObjects, OnlyTheHorizontalOffsetDecidesWhatIsAhead) {
  // With the camera at height 10 and pitched 45 degrees, the reference point lies near (0, 20.6,
  // -10.6). Above, at z -10, is then slightly ahead and Below, at z -11, slightly behind. Both are
  // well within 70 units, so distance does not decide the outcome.
  Deactivatable& above = Managed("Above", {0, 40, -10}, false);
  Deactivatable& below = Managed("Below", {0, -30, -11}, true);
  ObjectsController& oc = Controller({&above, &below});
  platform::Camera& camera = *platform::Camera::Main();
  camera.transform().SetPosition({0, 10, 0});
  camera.transform().SetEulerAngles({45, 0, 0});
  const glm::vec3 f = camera.forward();
  ASSERT_LT(f.y, -0.5f);
  const glm::vec3 R = camera.position() - f * oc.cameraOcclusionPlaneOffset;
  // This check and the next make sure the setup tells the two rules apart: a plane tilted with the
  // camera would give the opposite answer for both objects.
  ASSERT_LT(glm::dot(f, above.transform().position() - R), 0);  // ahead only horizontally
  ASSERT_GT(glm::dot(f, below.transform().position() - R), 0);  // behind only horizontally
  engine.RunFrame();
  EXPECT_TRUE(above.gameObject().activeSelf());
  EXPECT_FALSE(below.gameObject().activeSelf());
}

TEST_F(TrackObjects, ForceSleepPutsTheObjectsBodiesToSleepOnActivationUntilHit) {
  // Gives an object a unit box and a body, so that it can fall and be hit.
  auto bodyBox = [&](GameObject& go) {
    go.AddComponent<platform::BoxCollider>().size = {1, 1, 1};
    go.AddComponent<Rigidbody>();
  };
  // Starts inactive, because the forced sleep is tied to the moment the controller activates the
  // object.
  Deactivatable& sleeper = Managed("Sleeper", {0, 5, 20}, false);
  sleeper.forceSleepAfterActivate = true;
  bodyBox(sleeper.gameObject());
  GameObject& child = engine.CreateObject("Child");
  // The child has a body of its own, which shows that the sleep reaches bodies below the managed
  // object.
  child.transform().SetParent(&sleeper.transform(), false);
  child.transform().SetLocalPosition({3, 0, 0});
  bodyBox(child);
  // The same setup without the flag, 10 units to the side, shows that a body activated normally
  // stays awake and falls.
  Deactivatable& plain = Managed("Plain", {10, 5, 20}, false);
  bodyBox(plain.gameObject());
  Controller({&sleeper, &plain});

  engine.RunFrame();
  ASSERT_TRUE(sleeper.gameObject().activeSelf());
  EXPECT_TRUE(sleeper.GetComponent<Rigidbody>()->IsSleeping());
  EXPECT_TRUE(child.GetComponent<Rigidbody>()->IsSleeping());
  EXPECT_FALSE(plain.GetComponent<Rigidbody>()->IsSleeping());
  engine.RunFrames(10);
  EXPECT_NEAR(sleeper.transform().position().y, 5, 1e-4f);  // asleep: gravity does not act
  EXPECT_LT(plain.transform().position().y, 4.9f);

  // A car dropped onto it wakes it.
  SpawnCar("Car", {0, 6, 20});
  engine.RunFrames(30);
  EXPECT_FALSE(sleeper.GetComponent<Rigidbody>()->IsSleeping());
}

}  // namespace
