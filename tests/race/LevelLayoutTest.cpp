/*
 * Checks LevelLayoutFault, which returns a text for the first thing wrong with a level, or an
 * empty string when nothing is. One table-driven test clones the test track, spoils the clone in
 * one way and compares the returned text. A second test runs the same function on clones of the
 * levels in the release collection and expects no fault. Both register the game components before
 * they load an asset, and both work on clones rather than on the loaded objects.
 */
#include "race/LevelLayout.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "app/GameRegistration.h"
#include "helpers/SceneTools.h"
#include "platform/content/Asset.h"
#include "platform/content/Instantiate.h"
#include "race/FinishPickup.h"
#include "race/LevelCollection.h"
#include "race/TrackPath.h"

namespace {

using LevelCopy = std::unique_ptr<platform::GameObject>;

// The returned reference stays valid only as long as the parent lives: the unique_ptr gives up the
// child once it has been attached.
platform::GameObject& AddChild(platform::Transform& parent, const std::string& name) {
  auto child = platform::GameObject::CreateDetached(name);
  child->transform().SetParent(&parent, false);
  return *child.release();  // owned by its parent now
}

// The name must exist in the level, since the search result is dereferenced without a check.
platform::Transform& Find(platform::GameObject& level, const std::string& name) {
  return *SceneTools::FindRecursive(level.transform(), name);
}

// An empty fault means that the level must pass; otherwise it is the text the report must begin
// with.
struct LayoutCase {
  const char* name;
  std::function<void(platform::GameObject&)> spoil;
  const char* fault;
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << c.name;
}

class LevelLayout : public ::testing::TestWithParam<LayoutCase> {
 protected:
  void SetUp() override { RegisterGameComponents(); }
  static LevelCopy TestTrack() {
    return platform::CloneDetached(
        *platform::LoadAsset<platform::GameObject>("levels/test_track.json"));
  }
};

const LayoutCase kLayouts[] = {
    {"AsShipped", [](platform::GameObject&) {}, ""},
    {"NoFinish", [](platform::GameObject& l) { Find(l, "Finish").gameObject().SetName("Goal"); },
     "No Finish in level"},
    {"NoTrack", [](platform::GameObject& l) { Find(l, "Track").gameObject().SetName("Road"); },
     "No Track in level"},
    // A second "Finish" anywhere below the root, even a plain marker, makes two.
    {"TwoFinishes", [](platform::GameObject& l) { AddChild(Find(l, "Track"), "Finish"); },
     "More than one Finish in level"},
    {"TwoTracks", [](platform::GameObject& l) { AddChild(l.transform(), "Track"); },
     "More than one Track in level"},
    {"TrackBelowAnotherObject",
     [](platform::GameObject& l) {
       platform::GameObject& holder = AddChild(l.transform(), "Holder");
       Find(l, "Track").SetParent(&holder.transform(), false);
     },
     "Track is not a direct child of the level"},
    // The only Finish is a plain object: no car could ever win.
    {"FinishWithoutPickup",
     [](platform::GameObject& l) {
       // Renaming comes first so that the plain object is the only "Finish" left; with two, the
       // case would stop at "More than one Finish in level".
       Find(l, "Finish").gameObject().SetName("OldFinish");
       AddChild(l.transform(), "Finish");
     },
     "Finish has no FinishPickup"},
    {"RacingLineShorterThanThePath",
     [](platform::GameObject& l) {
       Find(l, "Track").gameObject().GetComponent<TrackPath>()->offsets = {1, 2};
     },
     "TrackPath has 2 offsets for 31 points"},
    // The autopilot and the progress bar follow the points: they need a start, an end and
    // no segment of zero length.
    {"PathWithoutPoints",
     [](platform::GameObject& l) {
       Find(l, "Track").gameObject().GetComponent<TrackPath>()->points.clear();
     },
     "TrackPath has 0 points; it needs at least 2, start first"},
    {"PathOfOnePoint",
     [](platform::GameObject& l) {
       Find(l, "Track").gameObject().GetComponent<TrackPath>()->points = {{0, 0, 0}};
     },
     "TrackPath has 1 point; it needs at least 2, start first"},
    {"PathWithARepeatedPoint",
     [](platform::GameObject& l) {
       auto& points = Find(l, "Track").gameObject().GetComponent<TrackPath>()->points;
       // Copies point 1 in front of index 2, so that points 1 and 2 coincide and the old point 2
       // moves to index 3.
       points.insert(points.begin() + 2, points[1]);
     },
     "TrackPath points 1 and 2 are the same point"},
};

}  // namespace

TEST_P(LevelLayout, ReportsTheFirstFault) {
  LevelCopy level = TestTrack();
  GetParam().spoil(*level);
  const std::string fault = LevelLayoutFault(*level);
  // Each string starts with the empty one, so the prefix test below would accept whatever was
  // reported for a sound level; that case needs an exact comparison.
  if (std::string(GetParam().fault).empty())
    EXPECT_EQ(fault, "");
  else
    EXPECT_EQ(fault.rfind(GetParam().fault, 0), 0u) << fault;
}

INSTANTIATE_TEST_SUITE_P(Layouts, LevelLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

// Every level the game ships passes the checks the game and the sandbox run on it.
TEST(LevelLayoutOfShippedLevels, EveryReleaseLevelIsWhole) {
  RegisterGameComponents();
  const auto release = platform::LoadAsset<LevelCollection>("levels/release.json");
  // With an empty collection the loop would check nothing and the test would still pass.
  ASSERT_GT(release->Length(), 0);
  for (const auto& level : release->levels) {
    LevelCopy copy = platform::CloneDetached(*level);
    EXPECT_EQ(LevelLayoutFault(*copy), "") << level.path();
  }
}
