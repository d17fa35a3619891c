/*
 * Checks the level linter in two ways: by calling LintLevelFiles directly on fixture files, and by
 * running the game's "levels lint" command and reading its exit status and output. The direct test
 * compares complete fault lists, while the command test looks for key phrases and the totals.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/LevelsLint.h"
#include "platform/core/Log.h"
#include "support/RunPeloton.h"

namespace {

std::string Fixture(const std::string& name) {
  // The fixtures sit beside the content folder, not in it, hence the step up to its parent.
  // PELOTON_CONTENT_DIR must not end in a slash, or parent_path() would strip only that.
  return (std::filesystem::path(PELOTON_CONTENT_DIR).parent_path() / "tests" / "app" / "fixtures" /
          name)
      .string();
}

}  // namespace

// Each fixture is a small template with one kind of fault; every fault names the file and
// the object.
TEST(LevelsLint, NamesTheFileTheObjectAndWhatIsWrong) {
  struct Case {
    std::string fixture;
    std::vector<std::string> faults;  // each line after "<file>: "
  };
  const std::vector<Case> cases = {
      // A gate, a coin, a breakable wall, a 10 m jump and a road drawn by a mesh of its own.
      {"lint_clean.json", {}},
      {"lint_off_road.json",
       {"LintOffRoad/Gate: gate x2 is off the road: no road under (10.0, 1.0, 40.0)",
        "LintOffRoad/Coin: coin is off the road: no road under (30.0, 0.7, 6.0)",
        "LintOffRoad/Wall: obstacle is off the road: no road under (40.0, 0.0, -12.0)"}},
      {"lint_invisible.json",
       {"LintInvisible/Track: the road has no renderers: the level plays "
        "invisibly"}},
      {"lint_half_drawn.json",
       {"LintHalfDrawn/Track/Road1: road piece without a renderer: a car drives on nothing to "
        "be seen"}},
      {"lint_long_jump.json",
       {"LintLongJump/Track: a jump of 49.8 m from 30.2 m along the centre line: about 5.3 s in "
        "the air at 9.3 m/s, more than the 3 s a car may fly"}},
      {"walled.json",
       {"Walled/Finish: finish is off the road: no road under (60.0, 1.0, 0.0)",
        "Walled/Track: the road has no renderers: the level plays invisibly",
        "Walled/Track: no TrackPath of two points or more: nothing follows the road"}},
  };
  std::vector<std::string> files;
  for (const Case& c : cases) files.push_back(Fixture(c.fixture));
  platform::LogCapture quiet;
  const auto found = LintLevelFiles(files, "");
  // This has to stop the test, as the loop below indexes found by the position of each case.
  ASSERT_EQ(found.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    std::vector<std::string> expected;
    for (const std::string& fault : cases[i].faults) expected.push_back(files[i] + ": " + fault);
    // Whole lists are compared, so an extra, missing or reordered fault fails too, and the clean
    // fixture must give an empty list.
    EXPECT_EQ(found[i], expected) << cases[i].fixture;
  }
}

TEST(LevelsLint, ShippedLevelsAreCleanAndAFaultFailsTheCommand) {
  const ProcessResult shipped = Peloton("levels lint");
  EXPECT_EQ(shipped.status, 0) << shipped.out;
  EXPECT_NE(shipped.out.find("no faults"), std::string::npos) << shipped.out;

  const ProcessResult faulty =
      Peloton("levels lint " + Fixture("lint_clean.json") + " " + Fixture("lint_off_road.json") +
              " levels/no_such_level.json");
  EXPECT_EQ(faulty.status, 1) << faulty.out;
  EXPECT_NE(faulty.out.find("levels/no_such_level.json: content error: "), std::string::npos)
      << faulty.out;
  // The clean fixture adds 0 faults, the off-road one 3 and the missing file 1: 4 faults, in 2 of
  // the 3 levels named.
  EXPECT_NE(faulty.out.find("levels lint: 4 faults in 2 of 3 levels"), std::string::npos)
      << faulty.out;
}
