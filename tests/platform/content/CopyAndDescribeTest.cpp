/*
 * Checks copying objects outside an engine, describing them as JSON, and the registries for
 * component types, asset loaders and the content root. Most tests start from the car fixture, load
 * or read it as a template, and compare a copy or its description with it. Registrations are
 * global to the process, so the fixture renews them around every test.
 */
#include <gtest/gtest.h>

#include "ContentTestTypes.h"
#include "platform/content/Asset.h"
#include "platform/content/DescribeObject.h"
#include "platform/content/Instantiate.h"
#include "platform/content/ObjectReader.h"
#include "platform/core/Engine.h"

using namespace platform;
using namespace content_test;
using nlohmann::json;

namespace {

class CopyAndDescribeTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterContentTestTypes(); }
  // Registers once more because a test here replaces ContentProbe's fields; if it stopped halfway,
  // later tests would otherwise miss "note".
  void TearDown() override { RegisterContentTestTypes(); }
  static EngineOptions Options() {
    EngineOptions options;
    options.contentDir = FixtureDir();
    return options;
  }
  // Members are built before SetUp runs, so the engine already exists when the types are
  // registered. Its content directory is what makes paths such as "cars/car.json" resolve.
  Engine engine{Options()};
};

TEST_F(CopyAndDescribeTest, CloneDetachedKeepsStateOutsideTheEngine) {
  Asset<GameObject> car = LoadAsset<GameObject>("cars/car.json");
  std::unique_ptr<GameObject> copy = CloneDetached(*car);
  EXPECT_EQ(copy->engine(), nullptr);
  // Comparing the two texts covers the whole tree at once, including references, which are written
  // as paths relative to the root.
  EXPECT_EQ(DescribeObject(*copy), DescribeObject(*car));
  // A detached copy is a template in its own right: adopting it runs its hooks.
  const int before = ContentProbe::created;
  // The car's Display is inactive and its probe disabled, so both are switched on before adoption;
  // the one hook counted below is this probe's.
  copy->transform().FindPath("Display")->gameObject().SetActive(true);
  copy->transform().FindPath("Display")->gameObject().GetComponent<ContentProbe>()->SetEnabled(
      true);
  GameObject& adopted = engine.Adopt(std::move(copy));
  EXPECT_EQ(ContentProbe::created, before + 1);
  // The reference follows the copy's own wheel, not the one in the template.
  EXPECT_EQ(adopted.GetComponent<ContentMover>()->target.get(),
            &adopted.transform().FindPath("Wheels/FL")->gameObject());
}

TEST_F(CopyAndDescribeTest, DescribeWritesTheContentShape) {
  GameObject& outside = engine.CreateObject("Outside");
  GameObject& car = Instantiate(*LoadAsset<GameObject>("cars/car.json"));
  // Added as a fourth waypoint that lies outside the car, so it cannot be written as a relative
  // path.
  car.GetComponent<ContentMover>()->waypoints.emplace_back(outside);
  const json described = json::parse(DescribeObject(car));
  EXPECT_EQ(described["name"], "Car");
  EXPECT_EQ(described["layer"], "ContentCar");
  // Rotation is written in degrees and compared with a tolerance, since it is stored as
  // floating-point numbers.
  EXPECT_NEAR(described["transform"]["rotation"][1].get<float>(), 90, 1e-3);
  const json& mover = described["components"][0];
  EXPECT_EQ(mover["type"], "ContentMover");
  EXPECT_EQ(mover["mode"], "FAST");
  EXPECT_EQ(mover["target"], "Wheels/FL");
  // A reference to a component needs both the object's path and the component's type. The doubled
  // braces make a JSON object; a single pair would give an array of two strings.
  EXPECT_EQ(mover["buddy"], (json{{"object", "Wheels/FR"}, {"component", "ContentMover"}}));
  // A dot stands for the described object itself, and a target outside it is written as an object
  // with its name.
  EXPECT_EQ(mover["waypoints"], (json{".", "Wheels", "Wheels/FR", {{"outside", "Outside"}}}));
  EXPECT_EQ(mover["box"]["size"], (json{2, 1, 4}));
  const json& display = described["children"][1];
  EXPECT_EQ(display["active"], false);
  EXPECT_EQ(display["components"][0]["enabled"], false);

  // Describing accepts a type without a registration and marks it, whereas copying such an object
  // throws.
  GameObject& odd = engine.CreateObject("Odd");
  odd.AddComponent<UnregisteredThing>();
  EXPECT_NE(DescribeObject(odd).find("\"unregistered\": true"), std::string::npos);
}

TEST_F(CopyAndDescribeTest, RegisteringAgainReplacesTheFields) {
  const json entry =
      json::parse(R"({"name": "P", "components": [{"type": "ContentProbe", "note": "x"}]})");
  EXPECT_EQ(ReadPrefab(entry, "inline.json")->GetComponent<ContentProbe>()->note, "x");
  // Registers the type without any field, so "note" becomes an unknown key and the same entry no
  // longer reads.
  RegisterComponent<ContentProbe>("ContentProbe");
  EXPECT_THROW(ReadPrefab(entry, "inline.json"), ContentError);
  RegisterComponent<ContentProbe>("ContentProbe").Field("note", &ContentProbe::note);
  EXPECT_EQ(ReadPrefab(entry, "inline.json")->GetComponent<ContentProbe>()->note, "x");

  const ComponentType* byName = FindComponentType("ContentProbe");
  ASSERT_NE(byName, nullptr);
  // Lookup by name and by C++ type must end at the same entry.
  EXPECT_EQ(byName, FindComponentType(std::type_index(typeid(ContentProbe))));
  // Still one field after several registrations, so they replace one another and do not add up.
  EXPECT_EQ(byName->fields().size(), 1u);
  EXPECT_EQ(FindComponentType("NoSuchType"), nullptr);
}

TEST_F(CopyAndDescribeTest, ObjectTemplateIsAPrefabPathOrASceneObject) {
  // A string names a prefab, while an object names something within the same tree. Model comes
  // after the child that refers to it, so the reference can only be settled once the later sibling
  // exists.
  const json entry = json::parse(R"({
    "name": "Spawner",
    "children": [
      {"name": "ByPrefab", "components": [{"type": "ContentMover", "spawn": "cars/car.json"}]},
      {"name": "ByObject", "components": [{"type": "ContentMover", "spawn": {"object": "Model"}}]},
      {"name": "Model"}
    ]})");
  std::unique_ptr<GameObject> spawner = ReadPrefab(entry, "inline.json");
  const ContentMover& byPrefab =
      *spawner->transform().Find("ByPrefab")->gameObject().GetComponent<ContentMover>();
  const ContentMover& byObject =
      *spawner->transform().Find("ByObject")->gameObject().GetComponent<ContentMover>();
  // The same pointer, not just equal content: the template uses the shared asset.
  EXPECT_EQ(byPrefab.spawn.get(), LoadAsset<GameObject>("cars/car.json").get());
  EXPECT_EQ(byPrefab.spawn.prefab().path(), "cars/car.json");
  EXPECT_EQ(byObject.spawn.get(), &spawner->transform().Find("Model")->gameObject());

  // Copying moves a scene-object template that lies inside the copy along with it.
  GameObject& copy = Instantiate(*spawner);
  EXPECT_EQ(
      copy.transform().Find("ByObject")->gameObject().GetComponent<ContentMover>()->spawn.get(),
      &copy.transform().Find("Model")->gameObject());

  // A number is neither of the two accepted forms.
  const json bad =
      json::parse(R"({"name": "S", "components": [{"type": "ContentMover", "spawn": 3}]})");
  EXPECT_THROW(ReadPrefab(bad, "inline.json"), ContentError);
}

TEST_F(CopyAndDescribeTest, AssetsNeedALoaderAndReplacingOneReloads) {
  // Local to this test, so no other code can have registered a loader for it and the first load
  // must fail.
  struct Tint {
    std::string name;
  };
  EXPECT_THROW(LoadAsset<Tint>("cars/car.json"), ContentError);
  // The loader holds a reference to this local, so it must not run after the test; the second
  // registration below takes its place.
  int loads = 0;
  RegisterAssetLoader<Tint>(
      [&loads](const json& j, const std::string&) {
        ++loads;
        return std::make_shared<Tint>(Tint{j.at("name").get<std::string>()});
      },
      "tint");
  EXPECT_EQ(LoadAsset<Tint>("cars/car.json")->name, "Car");
  EXPECT_EQ(LoadAsset<Tint>("cars/car.json").get(), LoadAsset<Tint>("cars/car.json").get());
  // Three loads of the same path ran the loader once.
  EXPECT_EQ(loads, 1);
  // A loader's own failure becomes a content error naming the file.
  RegisterAssetLoader<Tint>([](const json& j, const std::string&) {
    return std::make_shared<Tint>(Tint{j.at("missing").get<std::string>()});
  });
  try {
    // Reaches the new loader only because replacing it discards the cached Tint; a kept one would
    // be returned without an error.
    LoadAsset<Tint>("cars/car.json");
    FAIL();
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), "cars/car.json");
  }
}

TEST(ContentRootTest, ContentRootIsTheEnginesOrTheSetOne) {
  SetContentRoot("/somewhere/else");
  EXPECT_EQ(ContentRoot(), std::filesystem::path("/somewhere/else"));
  {
    EngineOptions options;
    options.contentDir = FixtureDir();
    Engine engine(options);
    // While an engine with a content directory exists, its directory wins over the one set by
    // hand.
    EXPECT_EQ(ContentRoot(), std::filesystem::path(FixtureDir()));
  }
  SetContentRoot(FixtureDir());
  RegisterContentTestTypes();
  // The engine is gone by now, so loading works from the set root alone.
  EXPECT_EQ(LoadAsset<GameObject>("cars/car.json")->name(), "Car");
}

}  // namespace
