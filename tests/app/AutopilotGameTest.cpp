// The whole-game autopilot run as the built binary, on fresh data folders.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "support/OutboxReader.h"
#include "support/RunPeloton.h"
#include "support/TempDir.h"

namespace {

// A match at position 0 counts as well, which is why the result is compared with npos and not with
// zero.
bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Lines of `text` that start with `prefix`.
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // Text without a closing newline still yields its last piece: for "a\nb" the second search
    // fails, end becomes 3, the line is "b", and at = 4 ends the loop.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    // rfind with position 0 can match only at the very start, so the prefix "level " does not pick
    // up a line such as "autopilot: level 0 given up".
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

// GoogleTest builds a new fixture object for each test, so tests do not see each other's saved
// data. Within one test all runs use the same dir, which lets Dump and Outbox read what a finished
// run left behind and lets a second run continue from the first.
class AutopilotGame : public ::testing::Test {
 protected:
  ProcessResult Autopilot(const std::string& extra = "") {
    return Peloton("--headless --autopilot --data-dir " + dir.string() + " " + extra);
  }
  std::string Dump() { return Peloton("prefs dump --data-dir " + dir.string()).out; }
  std::vector<nlohmann::ordered_json> Outbox() {
    return testsupport::ReadOutbox(dir / "analytics" / "outbox.jsonl");
  }

  // Must stay declared before dir: members are initialised in declaration order, and dir is
  // computed from data.path.
  TempDir data;
  std::filesystem::path dir = data.path / "data";  // not there yet, as on a new machine
};

TEST_F(AutopilotGame, WinsTwoLevelsRecordsThemAndTheNextProcessGoesOn) {
  const ProcessResult run = Autopilot("--levels 2 --seed 3");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> attempts = LinesStartingWith(run.out, "level ");
  // Has to be an ASSERT, because the lines below index into the vector.
  ASSERT_EQ(attempts.size(), 2u) << run.out;
  EXPECT_EQ(attempts[0].rfind("level 0 won time=", 0), 0u) << attempts[0];
  EXPECT_EQ(attempts[1].rfind("level 1 won time=", 0), 0u) << attempts[1];
  for (const std::string& line : attempts) {
    EXPECT_TRUE(Has(line, " spawned=")) << line;
    EXPECT_TRUE(Has(line, " destroyed=")) << line;
    EXPECT_TRUE(Has(line, " money=")) << line;
  }
  EXPECT_TRUE(Has(run.out, "autopilot: an attempt is given up after "));

  // The publisher's clients come up in the hub's order before the first record.
  const size_t facebook = run.out.find("Facebook Facade Enabled");
  const size_t metrica = run.out.find("AppMetrica Facade Enabled");
  const size_t start = run.out.find("Level start event");
  const size_t finish = run.out.find("Level finish event");
  // npos is the largest size_t, so a missing second or third text fails as the left side of its
  // comparison; the first text gets a check of its own for a clearer failure.
  ASSERT_NE(facebook, std::string::npos);
  EXPECT_LT(facebook, metrica);
  EXPECT_LT(metrica, start);
  EXPECT_LT(start, finish);

  const std::string dump = Dump();
  // Levels count from 0, so two wins leave 1 as the highest finished level. The newline in the
  // pattern ends the number: "= 1" alone would also match "= 10".
  EXPECT_TRUE(Has(dump, "Release2_MaxFinishedLevel = 1\n")) << dump;
  EXPECT_TRUE(Has(dump, "Release2_LevelStartsAmount_0 = 1\n")) << dump;
  EXPECT_TRUE(Has(dump, "Release2_LevelFinishesAmount_0 = 1\n")) << dump;
  // Written without a level index, so a loss recorded for either level would be found.
  EXPECT_FALSE(Has(dump, "LossesAmount")) << dump;

  const auto outbox = Outbox();
  // A lower bound only: the second level may add records of its own, and the test looks at the
  // first two.
  ASSERT_GE(outbox.size(), 2u);
  EXPECT_EQ(outbox[0]["event"], "level_start");
  EXPECT_EQ(outbox[0]["params"]["level"], 0);
  EXPECT_EQ(outbox[1]["event"], "level_finish");
  EXPECT_EQ(outbox[1]["params"]["level"], 0);
  EXPECT_EQ(outbox[1]["params"]["result"], "win");
  EXPECT_TRUE(outbox[1]["params"]["time"].is_number_integer());
  EXPECT_EQ(outbox[1]["params"]["progress"], 1);

  // A second process on the same folder, given neither a seed nor a level. Levels 0 and 1 are won,
  // so it has to begin at level 2.
  const ProcessResult next = Autopilot();
  ASSERT_EQ(next.status, 0) << next.out;
  const std::vector<std::string> later = LinesStartingWith(next.out, "level ");
  ASSERT_FALSE(later.empty()) << next.out;
  // The result is left open, since this run may win or lose. The space after the 2 keeps "level
  // 20" from matching.
  EXPECT_EQ(later[0].rfind("level 2 ", 0), 0u) << later[0];
}

TEST_F(AutopilotGame, WithoutSteeringItRecordsOneLossAndEnds) {
  const ProcessResult run = Autopilot("--no-steer");
  // A lost attempt is a normal end of the run, so the exit status is still 0.
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> attempts = LinesStartingWith(run.out, "level ");
  ASSERT_EQ(attempts.size(), 1u) << run.out;
  EXPECT_EQ(attempts[0].rfind("level 0 lost time=", 0), 0u) << attempts[0];
  const std::string dump = Dump();
  EXPECT_TRUE(Has(dump, "Release2_LevelLossesAmount_0 = 1\n")) << dump;
  // The key must be missing altogether; a stored value of any kind would fail here.
  EXPECT_FALSE(Has(dump, "Release2_MaxFinishedLevel")) << dump;
  for (const auto& line : Outbox()) EXPECT_NE(line["event"], "level_finish") << line.dump();
}

TEST_F(AutopilotGame, ALevelWithoutFinishIsReportedAndNothingIsRecorded) {
  const std::filesystem::path project = std::filesystem::path(PELOTON_CONTENT_DIR).parent_path();
  const std::string level = (project / "tests" / "app" / "fixtures" / "no_finish.json").string();
  const ProcessResult run = Autopilot("--level " + level);
  // EXPECT rather than ASSERT, so a wrong status does not hide the checks on messages and saved
  // data.
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_TRUE(Has(run.out, "No Finish in level")) << run.out;
  EXPECT_TRUE(Has(run.out, "autopilot: level 0 did not start")) << run.out;
  // An empty dump means that not even the start of an attempt was counted.
  EXPECT_EQ(Dump(), "");
  EXPECT_TRUE(Outbox().empty());
}

// A peloton shut in by safe walls never empties and never finishes: each attempt is given up
// after the printed limit and recorded as left, and the run still ends.
TEST_F(AutopilotGame, AStuckAttemptIsGivenUpAsAnExit) {
  const std::filesystem::path project = std::filesystem::path(PELOTON_CONTENT_DIR).parent_path();
  const std::string level = (project / "tests" / "app" / "fixtures" / "walled.json").string();
  const ProcessResult run = Autopilot("--no-steer --level " + level);
  ASSERT_EQ(run.status, 0) << run.out;
  // The five lines here have to agree with the five starts and five exits in the saved data below.
  EXPECT_EQ(LinesStartingWith(run.out, "autopilot: level 0 given up after 180 s").size(), 5u)
      << run.out;
  // Given-up attempts print no result line; their own lines begin with "autopilot: " and so do not
  // match this prefix.
  EXPECT_TRUE(LinesStartingWith(run.out, "level ").empty()) << run.out;
  const std::string dump = Dump();
  EXPECT_TRUE(Has(dump, "Release2_LevelExitsAmount_0 = 5\n")) << dump;
  EXPECT_TRUE(Has(dump, "Release2_LevelStartsAmount_0 = 5\n")) << dump;
  EXPECT_FALSE(Has(dump, "LossesAmount")) << dump;
}

TEST_F(AutopilotGame, ADevelopmentLevelIsPlayedAndRecordedAsTheProgressLevel) {
  const ProcessResult run = Autopilot("--level levels/both_ways.json");
  ASSERT_EQ(run.status, 0) << run.out;
  const std::vector<std::string> attempts = LinesStartingWith(run.out, "level ");
  ASSERT_EQ(attempts.size(), 1u) << run.out;
  EXPECT_EQ(attempts[0].rfind("level 0 won ", 0), 0u) << attempts[0];
  // The folder is fresh, so progress stands at level 0, and the win is counted under index 0
  // although the level came from a named file.
  EXPECT_TRUE(Has(Dump(), "Release2_LevelFinishesAmount_0 = 1\n"));
}

}  // namespace
