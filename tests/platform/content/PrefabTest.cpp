/*
 * Checks that prefabs load with every kind of field, and that copies made by Instantiate point at
 * their own parts. The car fixture refers to its own wheels and back to itself, so one helper can
 * verify any car, be it the template, a copy or one nested in a truck. The remaining tests cover
 * placement under a parent, creation hooks, and components that cannot be copied. Everything runs
 * against an engine whose content directory is the fixture folder.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "ContentTestTypes.h"
#include "platform/content/Asset.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/math/MathUtil.h"

using namespace platform;
using namespace content_test;

namespace {

class PrefabTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterContentTestTypes(); }
  static EngineOptions Options() {
    EngineOptions options;
    options.contentDir = FixtureDir();
    return options;
  }
  // Throws on a wrong path so that the test fails with that path in its message, where a null
  // pointer would crash the whole run.
  static GameObject& At(const GameObject& root, const char* path) {
    Transform* t = root.transform().FindPath(path);
    if (!t) throw std::runtime_error(std::string("no ") + path);
    return t->gameObject();
  }
  // Gives a mutable component even from a const object, which lets tests change a live instance
  // through the same helper.
  static ContentMover& MoverOf(const GameObject& go) {
    ContentMover* m = go.GetComponent<ContentMover>();
    if (!m) throw std::runtime_error("no mover on " + go.name());
    return *m;
  }
  // Every reference of a car (as in cars/car.json) points inside `car`.
  static void ExpectCarReferencesInside(const GameObject& car) {
    const ContentMover& m = MoverOf(car);
    EXPECT_EQ(m.target.get(), &At(car, "Wheels/FL"));
    EXPECT_EQ(m.buddy.get(), &MoverOf(At(car, "Wheels/FR")));
    // Guards the indexing below. ASSERT only leaves this helper, so the calling test goes on after
    // a failure.
    ASSERT_EQ(m.waypoints.size(), 3u);
    EXPECT_EQ(m.waypoints[0].get(), &car);
    EXPECT_EQ(m.waypoints[1].get(), &At(car, "Wheels"));
    EXPECT_EQ(m.waypoints[2].get(), &At(car, "Wheels/FR"));
    // The way back: a part of the car refers to its root, which only holds if the copy also moved
    // references that point upwards.
    EXPECT_EQ(MoverOf(At(car, "Wheels/FR")).target.get(), &car);
  }
  // True only if all three components differ by less than 0.0001; rotations and scales pass
  // through floating-point conversions and are seldom exact.
  static bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
  }

  // Built before SetUp runs, so Options has to be static and must not rely on anything registered
  // there.
  Engine engine{Options()};
};

TEST_F(PrefabTest, LoadsEveryFieldKindHierarchyAndReferences) {
  Asset<GameObject> car = LoadAsset<GameObject>("cars/car.json");
  ASSERT_TRUE(car);
  const GameObject& root = *car;
  EXPECT_EQ(root.name(), "Car");
  EXPECT_EQ(root.layer(), kCarLayer);
  EXPECT_TRUE(Near(root.transform().localPosition(), {0, 0.5f, 0}));
  EXPECT_TRUE(Near(root.transform().localEulerAngles(), {0, 90, 0}));
  EXPECT_TRUE(Near(root.transform().localScale(), {2, 2, 2}));
  // Stops here if the hierarchy is wrong, because GetChild(0) and the paths below rely on it.
  ASSERT_EQ(root.transform().childCount(), 2u);
  EXPECT_EQ(root.transform().GetChild(0)->gameObject().name(), "Wheels");
  EXPECT_FALSE(At(root, "Display").activeSelf());
  EXPECT_FALSE(At(root, "Display").GetComponent<ContentProbe>()->enabled());
  EXPECT_TRUE(Near(At(root, "Wheels/FR").transform().localPosition(), {1, 0, 1}));

  const ContentMover& m = MoverOf(root);
  EXPECT_FLOAT_EQ(m.speed, 12.5f);  // a field of the base class
  EXPECT_EQ(m.count, 3);
  EXPECT_TRUE(m.flag);
  EXPECT_EQ(m.label, "red");
  EXPECT_EQ(m.offset, glm::vec2(1, 2));
  EXPECT_EQ(m.direction, glm::vec3(0, 0, 1));
  EXPECT_EQ(m.color, glm::vec4(0.1f, 0.2f, 0.3f, 1));
  // Compared as angles, since a quaternion and its negation describe the same rotation and would
  // differ member by member.
  EXPECT_TRUE(Near(QuatToEuler(m.turn), {0, 45, 0}));
  EXPECT_EQ(m.mode, MoverMode::FAST);
  EXPECT_EQ(m.weights, (std::vector<float>{0.5f, 1.5f}));
  EXPECT_EQ(m.flags, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(Near(m.box.center, {0, 1, 0}));
  EXPECT_TRUE(Near(m.box.size(), {2, 1, 4}));
  // The car names no prefab, so the field stays empty and converts to false.
  EXPECT_FALSE(m.prefab);
  ExpectCarReferencesInside(root);

  // Fields the file leaves out keep the constructor defaults; an enum may be a number.
  const ContentMover& fr = MoverOf(At(root, "Wheels/FR"));
  EXPECT_FLOAT_EQ(fr.speed, 1);
  EXPECT_EQ(fr.label, "none");
  EXPECT_EQ(fr.direction, glm::vec3(0, 1, 0));
  EXPECT_EQ(fr.mode, MoverMode::REVERSE);

  // Loaded once, then shared.
  EXPECT_EQ(LoadAsset<GameObject>("cars/car.json").get(), car.get());
}

// Makes two copies, because with a single one a reference shared between copies would go
// unnoticed.
TEST_F(PrefabTest, InstantiatedCopiesReferTheirOwnParts) {
  Asset<GameObject> car = LoadAsset<GameObject>("cars/car.json");
  GameObject& a = Instantiate(*car);
  GameObject& b = Instantiate(*car);
  ASSERT_NE(&a, &b);
  EXPECT_EQ(a.engine(), &engine);
  ExpectCarReferencesInside(a);
  ExpectCarReferencesInside(b);
  ExpectCarReferencesInside(*car);  // the template is untouched

  // Plain values travel with the copy.
  const ContentMover& m = MoverOf(a);
  EXPECT_FLOAT_EQ(m.speed, 12.5f);
  EXPECT_EQ(m.label, "red");
  EXPECT_EQ(m.mode, MoverMode::FAST);
  EXPECT_EQ(m.flags, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(a.layer(), kCarLayer);
  // The copy keeps both switches: the inactive object stays inactive and its disabled component
  // stays disabled.
  EXPECT_FALSE(At(a, "Display").activeSelf());
  EXPECT_FALSE(At(a, "Display").GetComponent<ContentProbe>()->enabled());
}

TEST_F(PrefabTest, ReferencesOutsideTheCopyStayAndInsideOnesMove) {
  GameObject& outside = engine.CreateObject("Outside");
  GameObject& live = Instantiate(*LoadAsset<GameObject>("cars/car.json"));
  // Sends one reference out of the car, while buddy and the first three waypoints keep pointing
  // inside.
  MoverOf(live).target = &outside;
  MoverOf(live).waypoints.emplace_back(outside);
  // Differs from the prefab's 12.5, so the 99 found later proves that the live object was copied
  // and not its prefab.
  MoverOf(live).speed = 99;

  GameObject& copy = Instantiate(live);
  const ContentMover& m = MoverOf(copy);
  EXPECT_EQ(m.target.get(), &outside);
  EXPECT_EQ(m.waypoints.back().get(), &outside);
  // The first waypoint was the live car itself and now is the copy, while the last still points
  // outside.
  EXPECT_EQ(m.waypoints[0].get(), &copy);
  EXPECT_EQ(m.buddy.get(), &MoverOf(At(copy, "Wheels/FR")));
  EXPECT_FLOAT_EQ(m.speed, 99);

  // A reference to a destroyed object copies as null, not as a dangling pointer.
  engine.DestroyImmediate(outside);
  GameObject& later = Instantiate(live);
  EXPECT_EQ(MoverOf(later).target.get(), nullptr);
}

// The car is copied once when the truck loads and again when the truck is instantiated. References
// from the truck into its trailer and those within the trailer have to be moved each time.
TEST_F(PrefabTest, NestedPrefabReferencesSurviveTwoCopies) {
  Asset<GameObject> truck = LoadAsset<GameObject>("cars/truck.json");
  const GameObject& trailer = At(*truck, "Trailer");
  // The nested instance is a copy of the car template with its overrides applied.
  EXPECT_NE(&trailer, LoadAsset<GameObject>("cars/car.json").get());
  // The position comes from the truck's entry, while the rotation of 90 degrees and the layer
  // below are still the car's.
  EXPECT_TRUE(Near(trailer.transform().localPosition(), {0, 0, -4}));
  EXPECT_TRUE(Near(trailer.transform().localEulerAngles(), {0, 90, 0}));
  EXPECT_EQ(trailer.layer(), kCarLayer);
  ExpectCarReferencesInside(trailer);
  EXPECT_EQ(MoverOf(*truck).target.get(), &At(*truck, "Trailer/Wheels/FL"));
  EXPECT_EQ(MoverOf(*truck).buddy.get(), &MoverOf(trailer));

  GameObject& copy = Instantiate(*truck);
  ExpectCarReferencesInside(At(copy, "Trailer"));
  EXPECT_EQ(MoverOf(copy).target.get(), &At(copy, "Trailer/Wheels/FL"));
  EXPECT_EQ(MoverOf(copy).buddy.get(), &MoverOf(At(copy, "Trailer")));
}

// The original sits at (1, 0, 0) under a holder at (0, 5, 0), so its world position is (1, 5, 0).
// The three copies show which of the two positions is kept for each kind of placement.
TEST_F(PrefabTest, PlacementWithAndWithoutParent) {
  GameObject& parent = engine.CreateObject("Parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& holder = engine.CreateObject("Holder");
  holder.transform().SetLocalPosition({0, 5, 0});
  GameObject& original = engine.CreateObject("Original");
  original.transform().SetParent(&holder.transform(), false);
  original.transform().SetLocalPosition({1, 0, 0});
  original.AddComponent<ContentProbe>();

  // Without a parent the copy keeps the world position, so the holder's offset of 5 is not lost.
  GameObject& top = Instantiate(original);
  EXPECT_EQ(top.transform().parent(), nullptr);
  EXPECT_TRUE(Near(top.transform().position(), {1, 5, 0}));

  // With false the local values are taken over unchanged, and the copy ends up wherever the new
  // parent puts it.
  GameObject& local = Instantiate(original, &parent.transform(), false);
  EXPECT_EQ(local.transform().parent(), &parent.transform());
  EXPECT_TRUE(Near(local.transform().localPosition(), {1, 0, 0}));

  // With true the world placement is kept. The parent scales by 2, so the copy needs a local scale
  // of 0.5 to come out at 1.
  GameObject& world = Instantiate(original, &parent.transform(), true);
  EXPECT_TRUE(Near(world.transform().position(), {1, 5, 0}));
  EXPECT_TRUE(Near(world.transform().lossyScale(), {1, 1, 1}));
}

TEST_F(PrefabTest, CopiesRunCreationHooksOnlyForWhatIsActive) {
  GameObject& original = engine.CreateObject("Original");
  original.AddComponent<ContentProbe>();
  GameObject& sleeping = engine.CreateObject("Sleeping");
  sleeping.transform().SetParent(&original.transform(), false);
  sleeping.AddComponent<ContentProbe>();
  sleeping.SetActive(false);

  // Taken after the originals are set up, so hooks that ran for them do not count.
  const int before = ContentProbe::created;
  GameObject& copy = Instantiate(original);
  // Only the copied root adds one; its inactive child waits until it is switched on below, which
  // adds the second.
  EXPECT_EQ(ContentProbe::created, before + 1);
  At(copy, "Sleeping").SetActive(true);
  EXPECT_EQ(ContentProbe::created, before + 2);
}

// The offending component sits on a child, so the check has to cover the whole tree and the error
// has to give the path down to it.
TEST_F(PrefabTest, UnregisteredComponentCannotBeCopied) {
  GameObject& original = engine.CreateObject("Odd");
  GameObject& child = engine.CreateObject("Part");
  child.transform().SetParent(&original.transform(), false);
  child.AddComponent<UnregisteredThing>();
  try {
    Instantiate(original);
    FAIL() << "copied an unregistered component";
  } catch (const std::logic_error& e) {
    const std::string what = e.what();
    // Without a registration there is no content name to report, so the message gives the C++ type
    // with its namespace.
    EXPECT_NE(what.find("content_test::UnregisteredThing"), std::string::npos) << what;
    EXPECT_NE(what.find("Odd/Part"), std::string::npos) << what;
  }
  // Odd is the only root, as Part is its child; a copy left behind would make two.
  ASSERT_EQ(engine.scenes().activeScene()->roots().size(), 1u);  // nothing half-copied was adopted
}

}  // namespace
