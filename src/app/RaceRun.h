#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

// One headless race on one level, as the race sandbox and the level checker run it: the
// level placed as the game places it, the race started at once, run until the finish is
// reached, every car is lost or the time limit passes.
struct RaceSetup {
  std::string level;       // the level file (a path under content/, or on disk)
  std::string contentDir;  // empty: the installed content folder
  uint64_t seed = 1;
  bool autopilot = true;  // false: nobody steers
  float seconds = 120;    // the time limit, in race time
};

// What a race came to. Counts are cars; times are seconds of race time.
struct RaceResult {
  bool finished = false;  // a car reached the finish
  int cars = 0;           // live cars at the end
  int peak = 0;           // the most live cars at any one moment
  int spawned = 0;
  int destroyed = 0;
  int money = 0;
  double time = 0;
  // The lead car's closest approach to an edge of the road, in metres: how much room for
  // error the level left the autopilot. Negative when the lead car was never over the road
  // (the race ended at once).
  float edgeMargin = -1;

  // Ran until the time limit with cars still racing: the level does not end by itself.
  bool RanOut(float limit) const { return !finished && cars > 0 && time + 0.05 >= limit; }
};

// A second's figures, for the sandbox's running report.
struct RaceSample {
  int second = 0;
  int cars = 0;
  int spawned = 0;
  int destroyed = 0;
  int money = 0;
};

// A level that cannot be raced: it does not load, or the race scene misses a part.
class RaceContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs the race in an engine of its own (so one at a time in a process: the engine is a
// process-wide singleton). `everySecond`, when set, is called once per second of race time.
RaceResult RunRace(const RaceSetup& setup,
                   const std::function<void(const RaceSample&)>& everySecond = {});

// The sandbox's final line, "race: finished=yes cars=12 ... time=31.4", and its reading
// back, which the level checker does with the output of a sandbox it ran as a child
// process. Parsing gives nothing for a line of another form.
std::string FormatRaceSummary(const RaceResult& result);
std::optional<RaceResult> ParseRaceSummary(const std::string& line);
