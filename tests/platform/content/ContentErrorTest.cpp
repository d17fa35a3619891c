/*
 * Loads deliberately broken content and checks that the error leads to the fault: the file, the
 * path of the object in it, the field and a description. A table of prefabs goes through
 * LoadAsset, and the parts of the ContentError are compared one by one and then looked for in its
 * text. Further tests check what a failure leaves behind: no cached asset, and the scene that was
 * loaded before still in place. The engine in the fixture points the content folder at the
 * fixtures, so names in the tests are relative to that folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include <string>

#include "ContentTestTypes.h"
#include "platform/content/Asset.h"
#include "platform/content/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using namespace platform;
using namespace content_test;

namespace {

struct BrokenCase {
  const char* prefab;      // loaded as a prefab asset
  // Differs from prefab when the fault lies in a file that the prefab refers to.
  const char* file;        // the file the error names first
  // Empty when the error belongs to the file as a whole, as with a syntax error; the same goes for
  // field.
  const char* objectPath;  // the object path it names
  const char* field;       // the field it names
  const char* fragment;    // part of the description
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
  *os << c.prefab;
}

// For a fault in a referenced file, the fragment holds the way there. Loading
// broken/missing_prefab.json fails on cars/nope.json, so that is the file named first; objectPath
// and field are empty because that file has no readable object, and "Level/Ghost" with its field
// "prefab" appears in the description as the place of the reference.
const BrokenCase kBrokenCases[] = {
    {"broken/unknown_type.json", "broken/unknown_type.json", "Root/Gate2", "components[0].type",
     "unknown component type \"NoSuchThing\""},
    {"broken/unknown_field.json", "broken/unknown_field.json", "Car", "ContentMover.speeed",
     "unknown field"},
    {"broken/wrong_type.json", "broken/wrong_type.json", "Car/Body", "ContentMover.speed",
     "expected a number, got string"},
    {"broken/wrong_element.json", "broken/wrong_element.json", "Car", "ContentMover.weights[1]",
     "expected a number, got string"},
    {"broken/unknown_enum.json", "broken/unknown_enum.json", "Car", "ContentMover.mode",
     "unknown value \"WARP\""},
    {"broken/broken_ref.json", "broken/broken_ref.json", "Car", "ContentMover.target",
     "broken reference \"Wheels/RR\""},
    {"broken/broken_component_ref.json", "broken/broken_component_ref.json", "Car",
     "ContentMover.buddy", "no ContentMover component on object \"Car/Body\""},
    {"broken/syntax.json", "broken/syntax.json", "", "", "JSON syntax error"},
    {"broken/unknown_layer.json", "broken/unknown_layer.json", "Car", "layer",
     "unknown layer \"Nope\""},
    {"broken/short_vector.json", "broken/short_vector.json", "Car", "transform.position",
     "expected an array of 3 numbers"},
    {"broken/unknown_key.json", "broken/unknown_key.json", "Car", "colour", "unknown key"},
    {"broken/not_there.json", "broken/not_there.json", "", "", "cannot open file"},
    // Errors of an included file name that file first, then where it was included.
    {"broken/missing_prefab.json", "cars/nope.json", "", "",
     "referenced from broken/missing_prefab.json, object \"Level/Ghost\", field \"prefab\""},
    {"broken/nested_broken.json", "broken/unknown_field.json", "Car", "ContentMover.speeed",
     "referenced from broken/nested_broken.json, object \"Yard/Inner\", field \"prefab\""},
    {"broken/missing_asset_field.json", "cars/nope.json", "", "",
     "referenced from broken/missing_asset_field.json, object \"Car\", field "
     "\"ContentMover.prefab\""},
    {"broken/self_include.json", "broken/self_include.json", "", "", "includes itself"},
    // A folder reads as an empty file: without a check it would pass for broken JSON.
    {"cars", "cars", "", "", "is a folder, not a content file"},
};

// Also serves the TEST_F tests below, which have no parameter, so nothing in the fixture may call
// GetParam().
class ContentErrorTest : public ::testing::TestWithParam<BrokenCase> {
 protected:
  // Runs after the engine member is built but before the test body, so the component types are
  // known by the first load.
  void SetUp() override { RegisterContentTestTypes(); }
  // Static because it is called while the fixture is still being constructed, to initialise the
  // engine member.
  static EngineOptions Options() {
    EngineOptions options;
    options.contentDir = FixtureDir();
    return options;
  }
  Engine engine{Options()};
};

TEST_P(ContentErrorTest, NamesFileObjectAndField) {
  const BrokenCase& c = GetParam();
  try {
    LoadAsset<GameObject>(c.prefab);
    // Reached only if the load returned normally, which is a failure for a broken prefab.
    FAIL() << "no error for " << c.prefab;
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file(), c.file) << e.what();
    EXPECT_EQ(e.objectPath(), c.objectPath) << e.what();
    EXPECT_EQ(e.field(), c.field) << e.what();
    const std::string what = e.what();
    EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
    // rfind with start 0 can match only at the beginning, so this asks that the text starts with
    // the file name.
    EXPECT_EQ(what.rfind(c.file, 0), 0u) << what;
    // Without a path there is nothing to look for: the search would be for an empty pair of
    // quotes.
    if (*c.objectPath) {
      EXPECT_NE(what.find(std::string("\"") + c.objectPath + "\""), std::string::npos);
    }
    if (*c.field) {
      EXPECT_NE(what.find(std::string("\"") + c.field + "\""), std::string::npos);
    }
  }
}

// The stem becomes the test's name, so broken/unknown_type.json runs as unknown_type. Stems
// therefore have to be unique in the table, even across folders, and free of characters such as
// hyphens.
INSTANTIATE_TEST_SUITE_P(BrokenFixtures, ContentErrorTest, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) {
                           return std::filesystem::path(info.param.prefab).stem().string();
                         });

// A broken file never becomes a cached half-built asset: loading again fails the same way.
TEST_F(ContentErrorTest, FailedLoadIsNotCached) {
  EXPECT_THROW(LoadAsset<GameObject>("broken/broken_ref.json"), ContentError);
  EXPECT_THROW(LoadAsset<GameObject>("broken/broken_ref.json"), ContentError);
  // And a failed self-inclusion leaves nothing marked as loading for the next attempt.
  EXPECT_THROW(LoadAsset<GameObject>("broken/self_include.json"), ContentError);
  try {
    LoadAsset<GameObject>("broken/self_include.json");
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("includes itself"), std::string::npos);
  }
}

TEST_F(ContentErrorTest, BrokenSceneIsLoggedAndTheLoadedSceneStays) {
  engine.scenes().LoadSceneNow("race");
  // LoadSceneNow hands the error to its caller.
  EXPECT_THROW(engine.scenes().LoadSceneNow("broken_scene"), ContentError);
  ASSERT_EQ(engine.scenes().sceneCount(), 1u);
  EXPECT_EQ(engine.scenes().GetSceneAt(0).name(), "race");

  LogCapture log;
  // LoadScene puts the work off to the next frame, where this caller can no longer catch an error,
  // so it is logged instead.
  engine.scenes().LoadScene("broken_scene");
  engine.RunFrame();
  const auto errors = log.Lines(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("scenes/broken_scene.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("\"Level/Track\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("\"ContentMover.target\""), std::string::npos) << errors[0];
  EXPECT_EQ(engine.scenes().GetSceneAt(0).name(), "race");
  // Finding an object shows that the old scene kept its contents and not just its name.
  EXPECT_NE(engine.scenes().FindObject("Gate2"), nullptr);
  // The surviving scene also has to go on running after the failed load.
  engine.RunFrames(2);

  LogCapture missing;
  engine.scenes().LoadScene("no_such_scene");
  engine.RunFrame();
  EXPECT_TRUE(missing.Contains(LogLevel::Error, "cannot open file"));
}

}  // namespace
