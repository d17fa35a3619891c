/*
 * Loads a scene file both through the engine and directly, and checks the resulting objects and
 * the errors for malformed scenes. LoadSceneNow puts the roots into a live scene and runs creation
 * hooks, while ReadSceneFile hands back roots that belong to no engine. The malformed scenes are
 * written to a temporary folder one at a time, and each must yield an error naming file, object
 * and field.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <glm/gtc/epsilon.hpp>

#include "ContentTestTypes.h"
#include "platform/content/SceneFile.h"
#include "platform/core/Engine.h"

using namespace platform;
using namespace content_test;

namespace {

class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterContentTestTypes(); }
  static EngineOptions Options() {
    EngineOptions options;
    options.contentDir = FixtureDir();
    return options;
  }
  // Throws on a path that does not exist, so the test fails with that path and never follows a
  // null pointer.
  static GameObject& At(GameObject& root, const char* path) {
    Transform* t = root.transform().FindPath(path);
    if (!t) throw std::runtime_error(std::string("no ") + path);
    return t->gameObject();
  }
  static bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
  }
  // Constructed before SetUp, with the fixture folder as its content directory, so both the scene
  // name and the prefab paths inside the scene resolve there.
  Engine engine{Options()};
};

TEST_F(SceneFileTest, LoadSceneNowBuildsHierarchyLayersFieldsAndHooks) {
  // The counter runs on across tests, so only the difference to this value means anything.
  const int createdBefore = ContentProbe::created;
  // Takes the bare scene name; the file behind it is scenes/race.json in the content directory.
  Scene& scene = engine.scenes().LoadSceneNow("race");
  EXPECT_EQ(scene.name(), "race");
  // The three roots are indexed right below, so a wrong count has to end the test here.
  ASSERT_EQ(scene.roots().size(), 3u);
  GameObject& level = *scene.roots()[0];
  GameObject& player = *scene.roots()[1];
  GameObject& watcher = *scene.roots()[2];
  EXPECT_EQ(level.name(), "Level");
  EXPECT_EQ(player.name(), "Player");
  EXPECT_EQ(watcher.name(), "Watcher");
  EXPECT_EQ(level.engine(), &engine);
  EXPECT_EQ(At(player, "Wheels/FL").scene(), &scene);

  // Layers by name; a child does not inherit its parent's layer.
  EXPECT_EQ(level.layer(), kTrackLayer);
  EXPECT_EQ(At(level, "Track").layer(), 0);
  EXPECT_EQ(player.layer(), kCarLayer);

  // The prefab instance keeps the prefab's rotation and scale, and takes the new position.
  EXPECT_TRUE(Near(player.transform().localPosition(), {3, 0, 0}));
  EXPECT_TRUE(Near(player.transform().localEulerAngles(), {0, 90, 0}));
  EXPECT_TRUE(Near(player.transform().localScale(), {2, 2, 2}));
  EXPECT_TRUE(Near(At(level, "Track/Gate2").transform().position(), {0, 0, 20}));

  // Scene paths start with a top-level object's name and reach into prefab instances.
  ContentMover& gate = *At(level, "Track/Gate2").GetComponent<ContentMover>();
  EXPECT_EQ(gate.target.get(), &At(level, "Track/Gate1"));
  // A reference across two roots, which can only be settled once the whole scene has been read.
  EXPECT_EQ(gate.buddy.get(), player.GetComponent<ContentMover>());
  ContentMover& watching = *watcher.GetComponent<ContentMover>();
  EXPECT_EQ(watching.target.get(), &At(player, "Wheels/FL"));
  // Must be checked first, since the lines below look into the asset.
  ASSERT_TRUE(watching.prefab);
  EXPECT_EQ(watching.prefab.path(), "cars/truck.json");
  EXPECT_EQ(watching.prefab->name(), "Truck");
  EXPECT_EQ(watcher.GetComponent<ContentProbe>()->note, "watch");
  // The prefab's own references point into this instance, not into the template.
  EXPECT_EQ(player.GetComponent<ContentMover>()->target.get(), &At(player, "Wheels/FL"));

  // Active objects were created (Watcher); inactive ones (Hidden, the car's Display) not yet.
  EXPECT_FALSE(At(level, "Hidden").activeSelf());
  EXPECT_EQ(ContentProbe::created, createdBefore + 1);
  EXPECT_EQ(engine.scenes().FindObject("Gate2"), &At(level, "Track/Gate2"));
  // The object exists, as the path lookup above shows, but a search by name passes over inactive
  // ones.
  EXPECT_EQ(engine.scenes().FindObject("Hidden"), nullptr);
  // Has no check of its own: the loaded scene just has to get through two frames.
  engine.RunFrames(2);
}

TEST_F(SceneFileTest, ReadSceneFileReturnsDetachedRoots) {
  // Takes the full path of a file, unlike LoadSceneNow, which takes a scene name.
  auto roots = ReadSceneFile(std::filesystem::path(FixtureDir()) / "scenes" / "race.json");
  ASSERT_EQ(roots.size(), 3u);
  EXPECT_EQ(roots[0]->engine(), nullptr);
  EXPECT_EQ(roots[0]->scene(), nullptr);
  // Reading alone adds no scene to the engine, even though one is running.
  EXPECT_EQ(engine.scenes().sceneCount(), 0u);
}

TEST_F(SceneFileTest, SceneShapeErrorsNameTheSceneFile) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "content_scene";
  std::filesystem::create_directories(dir / "scenes");
  struct Case {
    const char* text;
    const char* objectPath;
    const char* field;
  };
  // Each row gives the scene text, then the object path and field expected in the error. Faults of
  // the scene itself have an empty object path. An object whose name cannot be read appears as
  // "GameObject", and a prefab entry without a name goes by its prefab path.
  const Case cases[] = {
      {R"({"object": []})", "", "object"},
      {R"({"objects": {}})", "", "objects"},
      {R"({"objects": [3]})", "", "objects[0]"},
      {R"({"objects": [{"name": "A"}, {"name": "B", "children": [{"name": 4}]}]})", "B/GameObject",
       "name"},
      {R"({"objects": [{"name": "A", "components": [{"speed": 1}]}]})", "A", "components[0].type"},
      {R"({"objects": [{"name": "A", "components": [{"type": "ContentMover", "target": "B"}]}]})",
       "A", "ContentMover.target"},
      {R"({"objects": [{"name": "A", "components": [{"type": "ContentMover", "buddy": {"object": "A", "component": "Nope"}}]}]})",
       "A", "ContentMover.buddy"},
      {R"({"objects": [{"prefab": "cars/car.json", "components": []}]})", "cars/car.json",
       "components"},
  };
  for (const Case& c : cases) {
    {
      // The inner block closes the stream, so the text is on disk before it is read. Opening the
      // file again for the next case empties it first.
      std::ofstream out(dir / "scenes" / "shape.json");
      out << c.text;
    }
    try {
      ReadSceneFile(dir / "scenes" / "shape.json");
      // Unlike FAIL this does not return, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const ContentError& e) {
      // Only searched for the file name, because the temporary folder in front of it differs
      // between machines.
      EXPECT_NE(e.file().find("shape.json"), std::string::npos) << e.what();
      EXPECT_EQ(e.objectPath(), c.objectPath) << c.text << " -> " << e.what();
      EXPECT_EQ(e.field(), c.field) << c.text << " -> " << e.what();
    }
  }
}

}  // namespace
