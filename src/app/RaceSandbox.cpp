/*
 * Copies the command line's race options into a RaceSetup, runs the race and prints its figures as
 * they arrive.
 */
#include "app/RaceSandbox.h"

#include <cstdio>

#include "app/RaceRun.h"

int RunRaceSandbox(const CommandLine& cl) {
  RaceSetup setup;
  setup.level = cl.raceLevel;
  setup.contentDir = cl.contentDir;
  setup.seed = cl.seed;
  setup.autopilot = cl.raceInput == CommandLine::RaceInput::Autopilot;
  setup.seconds = cl.raceSeconds;
  try {
    const RaceResult result = RunRace(setup, [](const RaceSample& s) {
      std::printf("t=%d cars=%d spawned=%d destroyed=%d money=%d\n", s.second, s.cars, s.spawned,
                  s.destroyed, s.money);
    });
    std::printf("%s\n", FormatRaceSummary(result).c_str());
  } catch (const RaceContentError& e) {
    // Other exceptions are not caught here: they reach main, which prints them and also returns 1.
    std::fprintf(stderr, "race: content error: %s\n", e.what());
    return 1;
  }
  std::fflush(stdout);
  return 0;
}
