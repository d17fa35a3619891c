/*
 * Checks how a level is judged from its races. The early tests call the steps directly with
 * made-up results: a summary line is written and parsed back, SummariseLevel turns autopilot and
 * unsteered runs into figures and faults, and CheckCurve adds faults to the levels of a
 * collection. The last two tests run the whole program and look at its exit status and output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/LevelsCheck.h"
#include "app/RaceRun.h"
#include "support/RunPeloton.h"
#include "support/TempDir.h"

namespace {

RaceResult Won(int cars, int peak, double time) {
  RaceResult r;
  r.finished = true;
  r.cars = cars;
  r.peak = peak;
  r.time = time;
  r.edgeMargin = 2;
  return r;
}

RaceResult Lost(double time) {
  RaceResult r;
  r.peak = 5;
  r.time = time;
  return r;
}

std::vector<RaceResult> Times(int n, const RaceResult& r) {
  return std::vector<RaceResult>(static_cast<size_t>(n), r);
}

// Found from the content folder's parent, so PELOTON_CONTENT_DIR must not end in a slash:
// parent_path would then give the content folder itself.
std::string Fixture(const std::string& name) {
  return (std::filesystem::path(PELOTON_CONTENT_DIR).parent_path() / "tests" / "app" / "fixtures" /
          name)
      .string();
}

}  // namespace

TEST(RaceSummary, ReadsBackWhatItWritesAndNothingElse) {
  // The figures agree with each other, 25 spawned less 8 destroyed leaving 17, and 25.2 fits the
  // one decimal the line keeps for time, so it survives the round trip.
  RaceResult r = Won(17, 25, 25.2);
  r.spawned = 25;
  r.destroyed = 8;
  r.money = 13;
  const std::string line = FormatRaceSummary(r);
  EXPECT_EQ(line,
            "race: finished=yes cars=17 spawned=25 destroyed=8 money=13 time=25.2 peak=25 "
            "margin=2.00");
  const auto back = ParseRaceSummary(line);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->finished);
  EXPECT_EQ(back->cars, 17);
  EXPECT_EQ(back->spawned, 25);
  EXPECT_EQ(back->destroyed, 8);
  EXPECT_EQ(back->money, 13);
  EXPECT_DOUBLE_EQ(back->time, 25.2);
  EXPECT_EQ(back->peak, 25);
  EXPECT_FLOAT_EQ(back->edgeMargin, 2);
  // The lines go wrong in different ways: no race prefix, finished neither yes nor no, margin
  // missing, a count that is no number, an extra field, and an error text after the prefix.
  for (const std::string bad : {
           "t=3 cars=4 spawned=4 destroyed=0 money=0",
           "race: finished=maybe cars=1 spawned=1 destroyed=0 money=0 time=1.0 peak=1 margin=1",
           "race: finished=no cars=1 spawned=1 destroyed=0 money=0 time=1.0 peak=1",
           "race: finished=no cars=x spawned=1 destroyed=0 money=0 time=1.0 peak=1 margin=1",
           "race: finished=no cars=1 spawned=1 destroyed=0 money=0 time=1.0 peak=1 margin=1 x=2",
           "race: content error: levels/x.json: no such file",
       })
    EXPECT_FALSE(ParseRaceSummary(bad)) << bad;
}

TEST(LevelsCheck, AllowsOneLossInTwentyAndNoneOnFewSeeds) {
  // The pairs fit seeds - seeds / 20 in whole numbers: 19 / 20 is 0, so no loss is allowed, while
  // 40 / 20 is 2 and leaves 38.
  const std::vector<std::pair<int, int>> cases = {{1, 1},   {3, 3},   {19, 19}, {20, 19},
                                                  {21, 20}, {40, 38}, {100, 95}};
  for (auto [seeds, wins] : cases) EXPECT_EQ(WinsNeeded(seeds), wins) << seeds << " seeds";
}

TEST(LevelsCheck, DifficultyGrowsWithCarsLostAndANearerEdge) {
  // The values fit two halves of 50 points, one for the share of cars lost and one for a margin
  // under 5. Half the cars kept at margin 5 gives 50 * 0.5 = 25, as does margin 2.5 with none
  // lost; margin 9 counts as 5.
  EXPECT_EQ(Difficulty(1, 5), 0);
  EXPECT_EQ(Difficulty(1, 9), 0);
  EXPECT_EQ(Difficulty(0, 0), 100);
  EXPECT_EQ(Difficulty(0.5f, 5), 25);
  EXPECT_EQ(Difficulty(1, 2.5f), 25);
  EXPECT_LT(Difficulty(0.8f, 3), Difficulty(0.6f, 3));
  EXPECT_LT(Difficulty(0.8f, 3), Difficulty(0.8f, 1));
}

TEST(LevelsCheck, SummarisesTheRunsAndNamesEachFault) {
  struct Case {
    const char* what;
    std::vector<RaceResult> autopilot, unsteered;
    std::vector<std::string> faults;
  };
  std::vector<RaceResult> oneLoss = Times(19, Won(10, 20, 30));
  oneLoss.push_back(Lost(12));
  std::vector<RaceResult> twoLosses = Times(18, Won(10, 20, 30));
  twoLosses.insert(twoLosses.end(), {Lost(12), Lost(14)});
  // Ends at 120, the limit passed to SummariseLevel below, with cars still left. Such a race is a
  // fault even among the unsteered runs, where losing is expected.
  RaceResult stuck = Lost(120);
  stuck.cars = 3;
  RaceResult unsteeredWin = Won(1, 1, 40);
  const std::vector<Case> cases = {
      {"all won", Times(20, Won(10, 20, 30)), Times(20, Lost(8)), {}},
      {"one loss in 20", oneLoss, Times(20, Lost(8)), {}},
      {"two losses", twoLosses, Times(20, Lost(8)), {"won on 18 of 20 seeds (needs 19)"}},
      {"one loss in 3",
       {Won(5, 9, 30), Won(5, 9, 30), Lost(3)},
       Times(3, Lost(8)),
       {"won on 2 of 3 seeds (needs 3)"}},
      {"won unsteered",
       Times(3, Won(5, 9, 30)),
       {Lost(8), unsteeredWin, Lost(8)},
       {"won without steering on 1 of 3 seeds"}},
      {"ran out",
       {Won(5, 9, 30), Won(5, 9, 30), stuck},
       Times(3, Lost(8)),
       {"won on 2 of 3 seeds (needs 3)", "a race ran to the 120 s time limit"}},
      {"unsteered ran out",
       Times(3, Won(5, 9, 30)),
       {Lost(8), stuck, Lost(8)},
       {"a race ran to the 120 s time limit"}},
  };
  for (const Case& c : cases) {
    const LevelCheck level = SummariseLevel("x", 1, c.autopilot, c.unsteered, 120);
    EXPECT_EQ(level.faults, c.faults) << c.what;
  }

  // Finish figures, time and kept fit the three wins alone: cars 4, 6, 8 have the middle 6, times
  // 20, 30, 40 have 30, and the shares 4/10, 6/12, 8/10 have 0.5. With the loss at 9 counted, the
  // lower middle time would be 20.
  std::vector<RaceResult> runs = {Won(4, 10, 20), Won(8, 10, 40), Won(6, 12, 30), Lost(9)};
  runs.back().peak = 30;
  const LevelCheck level = SummariseLevel("x", 2, runs, {Lost(7), Lost(9), Lost(8)}, 120);
  EXPECT_EQ(level.wins, 3);
  EXPECT_EQ(level.finishMedian, 6);
  EXPECT_EQ(level.finishLowest, 4);
  EXPECT_EQ(level.peak, 10);  // the lower middle of 10, 10, 12, 30
  EXPECT_DOUBLE_EQ(level.time, 30);
  EXPECT_DOUBLE_EQ(level.lossTime, 8);
  EXPECT_FLOAT_EQ(level.kept, 0.5f);
}

TEST(LevelsCheck, TheCurveWantsMoreCarsByLevelThreeEightAndSixteenAndLevelsOfTwentyToSixty) {
  auto collection = [](std::vector<int> peaks, double time = 30) {
    std::vector<LevelCheck> levels;
    for (size_t i = 0; i < peaks.size(); ++i) {
      LevelCheck c;
      c.number = static_cast<int>(i) + 1;
      c.wins = c.seeds = 3;
      c.peak = peaks[i];
      c.time = time;
      levels.push_back(c);
    }
    return levels;
  };
  auto faulty = [](const std::vector<LevelCheck>& levels) {
    std::vector<int> numbers;
    for (const LevelCheck& c : levels)
      if (!c.faults.empty()) numbers.push_back(c.number);
    return numbers;
  };
  // Peaks may dip between levels, since the highest so far counts. Level 2 brings the 30 due by
  // level 3 and level 8 the 100; resize keeps these nine and adds seven more up to level 16.
  std::vector<int> good = {10, 30, 20, 40, 50, 60, 70, 100, 90};
  good.resize(16, 120);
  good.back() = 300;
  struct Case {
    const char* what;
    std::vector<LevelCheck> levels;
    std::vector<int> failing;
  };
  std::vector<int> late = good;
  late[15] = 299;
  // A mark is judged only if the collection reaches its level, and the fault lands on that level:
  // 25, 6, 6 fails at 3, although level 1 has the best peak.
  const std::vector<Case> cases = {
      {"rising", collection(good), {}},
      {"short collections have nothing to meet yet", collection({5, 6}), {}},
      {"30 by level 3", collection({25, 6, 6}), {3}},
      {"30 on level 1 is enough", collection({30, 6, 6}), {}},
      {"100 by level 8", collection({30, 40, 50, 60, 70, 80, 90, 99}), {8}},
      {"300 by level 16", collection(late), {16}},
      {"too short", collection({5, 6}, 19.9), {1, 2}},
      {"too long", collection({5}, 60.5), {1}},
      {"long enough", collection({5, 6}, 60), {}},
  };
  // Taken by value because cases is const and CheckCurve writes faults into the levels it is
  // given.
  for (Case c : cases) {
    CheckCurve(c.levels);
    EXPECT_EQ(faulty(c.levels), c.failing) << c.what;
  }
  std::vector<LevelCheck> short3 = collection({25, 6, 6});
  CheckCurve(short3);
  ASSERT_EQ(short3[2].faults.size(), 1u);
  EXPECT_EQ(short3[2].faults[0], "no level up to 3 peaks at 30 cars or more (the most is 25)");
}

// The whole command, as a designer runs it: races in child processes, a row per level in
// the order given, the verdict and the exit status.
TEST(LevelsCheck, RacesEachLevelAndFailsOneThatNeedsNoSteering) {
  const ProcessResult run = Peloton("levels check --seeds 2 --jobs 2 levels/test_track.json " +
                                    Fixture("open_straight.json"));
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("1 test_track                 2/2"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("2 open_straight              2/2"), std::string::npos) << run.out;
  // Winning every autopilot race does not save the level: its unsteered wins are a fault, and one
  // failing level is enough for exit status 1.
  EXPECT_NE(run.out.find("level 2 open_straight: won without steering on 2 of 2 seeds"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("levels check: 1 of 2 levels fail"), std::string::npos) << run.out;

  // The lint's faults fail a level too, each on a line of its own.
  const ProcessResult off = Peloton("levels check --seeds 1 " + Fixture("lint_off_road.json"));
  EXPECT_EQ(off.status, 1) << off.out;
  EXPECT_NE(off.out.find("LintOffRoad/Gate: gate x2 is off the road"), std::string::npos)
      << off.out;

  const ProcessResult good = Peloton("levels check --seeds 2 levels/test_track.json");
  EXPECT_EQ(good.status, 0) << good.out;
  EXPECT_NE(good.out.find("levels check: all 1 levels pass"), std::string::npos) << good.out;
}

TEST(LevelsCheck, ALevelThatCannotBeRacedOrABadCollectionFails) {
  const ProcessResult missing = Peloton("levels check --seeds 1 levels/no_such_level.json");
  EXPECT_EQ(missing.status, 1) << missing.out;
  EXPECT_NE(missing.out.find("seed 1: the race did not run (exit status 1)"), std::string::npos)
      << missing.out;
  EXPECT_NE(missing.out.find("no_such_level.json"), std::string::npos) << missing.out;

  TempDir dir;
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"{\"levels\": []}", "lists no level"},
      {"{\"levels\": [3]}", "levels[0] is not a file name"},
      {"{\"level\": [\"levels/test_track.json\"]}", "a collection is"},
      {"{\"levels\": [", "parse error"},
  };
  for (const auto& [text, message] : bad) {
    const std::string file = (dir.path / "c.json").string();
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the program starts. Opening also empties the file, which each case reuses.
    std::ofstream(file) << text;
    const ProcessResult run = Peloton("levels check --seeds 1 --collection " + file);
    EXPECT_EQ(run.status, 1) << text;
    EXPECT_NE(run.out.find(file + ": "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(message), std::string::npos) << run.out;
  }
}
