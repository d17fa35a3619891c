#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "app/AutopilotGame.h"
#include "app/CommandLine.h"
#include "app/GameProcess.h"
#include "app/PrefsCommand.h"
#include "app/RaceSandbox.h"
#include "app/SettingsWiring.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

// Runs the game from its entry scene until it asks to quit or the frame budget is spent.
int Play(const CommandLine& cl) {
  StartGameProcess(cl);
  {
    platform::Engine engine(HeadlessEngineOptions(cl));
    ConnectSettings(engine, GameDataDir(cl));
    engine.scenes().LoadSceneNow("Entry");
    if (cl.frames) {
      engine.RunFrames(*cl.frames);
    } else {
      while (!engine.quitRequested()) engine.RunFrame();
    }
  }
  EndGameProcess();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine cl;
  try {
    cl = ParseCommandLine(args);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "peloton: %s\n%s", e.what(), UsageText());
    return 2;
  }
  try {
    switch (cl.command) {
      case CommandLine::Command::Help:
        std::fputs(UsageText(), stdout);
        return 0;
      case CommandLine::Command::PrefsDump:
        return RunPrefsDump(GameDataDir(cl), std::cout);
      case CommandLine::Command::PrefsReset:
        return RunPrefsReset(GameDataDir(cl), std::cout);
      case CommandLine::Command::Play:
        if (!cl.raceLevel.empty()) return RunRaceSandbox(cl);
        if (cl.gameAutopilot) return RunAutopilotGame(cl);
        if (!cl.headless) {
          // The window build comes with the renderer; until then a plain start shows the
          // headless autopilot demo on the test track.
          platform::Log::Info("no window renderer in this build yet: showing the autopilot demo");
          CommandLine demo = cl;
          demo.headless = true;
          demo.raceLevel = "levels/test_track.json";
          return RunRaceSandbox(demo);
        }
        return Play(cl);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "peloton: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
