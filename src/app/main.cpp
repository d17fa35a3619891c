#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/AutopilotGame.h"
#include "app/CommandLine.h"
#include "app/FrontEnd.h"
#include "app/GameProcess.h"
#include "app/LevelPath.h"
#include "app/LevelsCheck.h"
#include "app/LevelsLint.h"
#include "app/PrefsCommand.h"
#include "app/RaceSandbox.h"
#include "app/ScenePath.h"
#include "app/SettingsWiring.h"
#include "platform/content/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/host/Host.h"
#include "platform/input/PointerInput.h"
#include "platform/input/ScriptedInput.h"
#include "platform/lumo/LumoButton.h"
#include "platform/window/Window.h"
#include "settings/GameSettings.h"
#include "settings/OpenSettingsButton.h"

namespace {

// --open-settings: taps the title screen's Settings button as soon as the scene is up, so the
// settings screen can be looked at (or screenshot) without a pointer.
void TapOpenSettings(platform::Engine& engine) {
  platform::LumoButton* button = nullptr;
  engine.scenes().ForEachActiveObject([&](platform::GameObject& go) {
    if (!button && go.GetComponent<OpenSettingsButton>())
      button = go.GetComponent<platform::LumoButton>();
  });
  if (!button) throw std::runtime_error("--open-settings: no settings button in the scene");
  button->Click();
}

// --tap: presses at the screen's centre, each held for a tenth of a second. The script
// replaces the window's pointer, so the mouse does nothing in such a run.
void ScriptTaps(platform::Engine& engine, std::vector<double> taps) {
  std::sort(taps.begin(), taps.end());
  const glm::ivec2 screen = engine.screenSize();
  const glm::vec2 centre = glm::vec2(screen) * 0.5f;
  std::vector<platform::ScriptedInput::Key> keys;
  for (double at : taps) {
    keys.push_back({at, true, centre});
    keys.push_back({at + 0.1, false, centre});
  }
  platform::PointerInput::Of(engine).SetSource(
      std::make_unique<platform::ScriptedInput>(std::move(keys), screen));
}

// The window opens at the size the player last left it (fitted to this screen). A screenshot
// run keeps the default size, so its picture is the same on every machine, and a size asked
// for with --window-size is kept too.
void RestoreWindowSize(platform::Engine& engine, const CommandLine& cl) {
  platform::Window* window = platform::Window::Find(engine);
  if (!window || !cl.screenshot.empty() || cl.windowSize) return;
  const Settings& settings = GameSettings::Of(engine).current();
  if (settings.windowWidth > 0 && !window->fullscreen())
    window->Fit({settings.windowWidth, settings.windowHeight});
}

void RememberWindowSize(platform::Engine& engine, const CommandLine& cl) {
  platform::Window* window = platform::Window::Find(engine);
  if (!window || !cl.screenshot.empty() || !window->resizedByPlayer()) return;
  GameSettings& settings = GameSettings::Of(engine);
  Settings changed = settings.current();
  changed.windowWidth = window->windowSize().x;
  changed.windowHeight = window->windowSize().y;
  settings.Change(changed);
}

// A run of the game, on the heap: a browser takes its frame loop over from main's stack.
// The store closes after the engine, whatever ends the run.
struct PlayRun {
  explicit PlayRun(const CommandLine& cl) : process(cl), engine(GameEngineOptions(cl)) {}
  GameProcessScope process;
  platform::Engine engine;
  uint64_t frames = 0;
  // Headless with nothing to end the run but a signal: frames keep to the wall clock
  // (one frame time each) instead of spinning a core on the title screen.
  bool paced = false;
  std::chrono::steady_clock::time_point nextFrame = std::chrono::steady_clock::now();

  void Pace() {
    using Clock = std::chrono::steady_clock;
    nextFrame += std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(engine.options().frameTime));
    const auto now = Clock::now();
    if (nextFrame < now - std::chrono::seconds(1)) nextFrame = now;  // far behind: no burst
    std::this_thread::sleep_until(nextFrame);
  }
};

// Runs the game from its entry scene (or the `--scene` scene) until it asks to quit (the
// window was closed) or the frame budget is spent.
int Play(const CommandLine& cl) {
  auto run = std::make_shared<PlayRun>(cl);
  platform::Engine& engine = run->engine;
  OpenFrontEnd(engine, cl);
  ConnectSettings(engine, GameSettingsDir(cl));
  RestoreWindowSize(engine, cl);
  if (!cl.taps.empty()) ScriptTaps(engine, cl.taps);
  engine.scenes().LoadSceneNow(cl.scene.empty() ? "Entry" : cl.scene);
  if (cl.openSettings) {
    engine.RunFrame();  // the buttons bind their clicks when they are created and started
    TapOpenSettings(engine);
  }
  if (cl.headless && !cl.frames) {
    run->paced = true;
    std::printf(
        "peloton: headless with neither --frames nor --autopilot: the game runs in real time "
        "until stopped (Ctrl+C)\n");
    std::fflush(stdout);
  }
  return platform::host::RunMainLoop(
      [run, limit = cl.frames] {
        if (run->engine.quitRequested() || (limit && run->frames >= *limit)) return false;
        run->engine.RunFrame();
        ++run->frames;
        if (run->paced) run->Pace();
        return true;
      },
      [run, cl] {
        RememberWindowSize(run->engine, cl);
        return CloseFrontEnd(run->engine, cl) ? 0 : 1;
      });
}

// `--scene`: one scene of content/scenes/ run as the game would be, for a level designer to
// look at. A scene that is not there, or does not read, is a content error (status 1), as a
// missing level file is for the race sandbox.
int RunScene(const CommandLine& cl) {
  if (const std::string problem = cl.headless ? "" : DisplayProblem(); !problem.empty()) {
    // Unlike the game, a scene has no autopilot to show it headless, and could run forever.
    std::fprintf(stderr,
                 "peloton: error: no display (%s): run the scene with --headless --frames N, or "
                 "under xvfb-run\n",
                 problem.c_str());
    return 1;
  }
  try {
    SceneFileFor(cl.scene, GameEngineOptions(cl).contentDir);
    return Play(cl);
  } catch (const MissingSceneError& e) {
    std::fprintf(stderr, "peloton: content error: %s\n", e.what());
  } catch (const platform::ContentError& e) {
    std::fprintf(stderr, "peloton: content error: %s\n", e.what());
  }
  return 1;
}

// Where no window can open, the play command still shows the game: the autopilot plays it
// headless.
CommandLine HeadlessDemo(const CommandLine& cl) {
  CommandLine demo = cl;
  demo.headless = true;
  if (!demo.gameAutopilot) {
    demo.gameAutopilot = true;
    demo.levelsToWin = 3;
  }
  return demo;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine cl;
  try {
    cl = ParseCommandLine(args);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "peloton: %s\n%s(peloton --help says what each flag does)\n", e.what(),
                 UsageText().c_str());
    return 2;
  }
  if (cl.logLevel) platform::Log::SetConsoleLevel(*cl.logLevel);
  try {
    switch (cl.command) {
      case CommandLine::Command::Help:
        std::fputs(HelpText(cl.helpTopic).c_str(), stdout);
        return 0;
      case CommandLine::Command::Version:
        std::fputs(VersionText().c_str(), stdout);
        return 0;
      case CommandLine::Command::PrefsDump:
        return RunPrefsDump(GameDataDir(cl), std::cout);
      case CommandLine::Command::PrefsReset:
        return RunPrefsReset(GameDataDir(cl), std::cout);
      case CommandLine::Command::LevelsCheck:
        return RunLevelsCheck(cl);
      case CommandLine::Command::LevelsLint:
        return RunLevelsLint(cl);
      case CommandLine::Command::Play:
        CheckContentFolder(GameEngineOptions(cl).contentDir, !cl.contentDir.empty());
        if (!cl.raceLevel.empty()) return RunRaceSandbox(cl);
        if (!cl.scene.empty()) return RunScene(cl);
        if (!cl.levelOverride.empty()) {
          try {
            CheckLevelFile(cl.levelOverride, GameEngineOptions(cl).contentDir);
          } catch (const MissingLevelError& e) {
            std::fprintf(stderr, "peloton: content error: --level: %s\n", e.what());
            return 1;
          }
        }
        if (const std::string problem = cl.headless ? "" : DisplayProblem(); !problem.empty()) {
          if (!cl.screenshot.empty()) {
            std::fprintf(stderr,
                         "peloton: error: --screenshot needs a display: %s (run it under "
                         "xvfb-run)\n",
                         problem.c_str());
            return 1;
          }
          // As with no display named at all: the game is still shown, played headless.
          std::printf("peloton: no display (%s): the autopilot plays the game headless\n",
                      problem.c_str());
          std::fflush(stdout);
          return RunAutopilotGame(HeadlessDemo(cl));
        }
        if (cl.gameAutopilot) return RunAutopilotGame(cl);
        return Play(cl);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "peloton: error: %s\n", e.what());
    return 1;
  }
  return 0;
}
