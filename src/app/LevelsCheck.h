#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/RaceRun.h"

// `peloton levels check`: every level of a collection (or the given level files) raced
// headless on seeds 1..N by the autopilot and without steering; a table row per level, then
// a verdict. Every level is linted first (race/LevelLint): a lint fault fails it too. The figures
// and rules are described in docs/levels.md ("Checking levels").

// The level files a collection file lists, in play order; `file` is a path on disk or under
// the content folder. Throws, naming the file, when it does not read or lists no level.
std::vector<std::string> CollectionLevels(const std::string& file, const std::string& contentDir);

// The wins a level needs out of `seeds` runs: at most one loss in twenty from 20 seeds up
// (ceil(0.95 * seeds)); below 20 seeds a single loss would be more than that share, so all
// must win.
int WinsNeeded(int seeds);

// What the runs of one level came to.
struct LevelCheck {
  std::string name;  // the level file's name without ".json"
  int number = 0;    // 1-based, as the level select numbers it
  int seeds = 0;
  int wins = 0;          // autopilot runs that reached the finish
  int finishMedian = 0;  // cars at the finish, over the won runs
  int finishLowest = 0;
  int peak = 0;           // median over the autopilot's runs of its most cars at once
  int money = 0;          // median over the autopilot's runs
  double time = 0;        // median race time of the won runs
  int winsUnsteered = 0;  // runs won with nobody steering
  double lossTime = 0;    // median time to loss of the unsteered runs that lost every car
  float kept = 0;         // median over the won runs of cars at the finish / peak
  float margin = -1;      // median over the autopilot's runs of its closest approach to an edge
  int difficulty = 0;     // 0 (nothing to it) .. 100, see Difficulty()
  std::vector<std::string> faults;  // why the level fails; empty when it passes
};

// The difficulty figure: half from the share of its peak the autopilot loses before the
// finish, half from how close the lead car comes to an edge of the road (none at 5 m or
// more, all at 0 m). 0 .. 100.
int Difficulty(float kept, float margin);

// Sums up a level's runs and finds its own faults (wins, a win without steering, a run to
// the time limit, failed runs).
LevelCheck SummariseLevel(const std::string& name, int number,
                          const std::vector<RaceResult>& autopilot,
                          const std::vector<RaceResult>& unsteered, float timeLimit);

// The collection's difficulty curve, applied to a whole collection (not to level files given
// one by one): adds to each level's faults where the curve breaks.
void CheckCurve(std::vector<LevelCheck>& levels);

// The table and the verdict line, as printed.
std::string FormatLevelTable(const std::vector<LevelCheck>& levels);

// Runs the command; returns the exit status (0: every level passes, 1: a level fails or
// could not be raced).
int RunLevelsCheck(const CommandLine& cl);
