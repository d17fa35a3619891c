#include "app/AutopilotGame.h"

#include <cstdio>
#include <memory>

#include "app/FrontEnd.h"
#include "app/GameAutopilot.h"
#include "app/GameProcess.h"
#include "flow/EntryReload.h"
#include "flow/GamePlayController.h"
#include "flow/StatsController.h"
#include "helpers/SceneTools.h"
#include "persistence/Persist.h"
#include "platform/core/Engine.h"
#include "platform/host/Host.h"
#include "platform/input/PointerInput.h"

namespace {

using Tolvane::Persistence::Persist;

// How long the entry scene may go without a gameplay controller before the run stops.
constexpr float kNoGameSeconds = 10;

void PrintAttempt(const GamePlayController& game) {
  const auto* stats = SceneTools::FindWithComponent<StatsController>("StatsController");
  std::printf("level %d %s time=%.1f spawned=%d destroyed=%d money=%d\n", game.currentLevelIndex,
              game.winner ? "won" : "lost", Persist::LevelPlayTime(),
              stats ? stats->CarsSpawned() : 0, stats ? stats->CarsDestroyed() : 0,
              stats ? stats->Money() : 0);
  std::fflush(stdout);
}

// Gives up an attempt that does not end: the level is recorded as left, and the entry
// scene reloads into the waiting screen for the next attempt.
void GiveUp(const GamePlayController& game) {
  std::printf("autopilot: level %d given up after %.0f s\n", game.currentLevelIndex,
              kAttemptSeconds);
  std::fflush(stdout);
  if (Persist::IsPlayingLevel()) Persist::ExitLevel(nullptr);
  EntryReload::Request(Tolvane::GameStateManagement::GameState::GAME__WAITING);
}

// The autopilot's run, on the heap: a browser takes its frame loop over from main's stack.
// The store closes after the engine, whatever ends the run.
class AutopilotRun {
 public:
  explicit AutopilotRun(const CommandLine& cl)
      : cl_(cl), process_(cl), engine_(GameEngineOptions(cl)) {}

  platform::Engine& engine() { return engine_; }
  int status() const { return status_; }

  // One frame of play and what the autopilot reads from it; false when the run is over.
  bool Frame() {
    if (wins_ >= cl_.levelsToWin || attempts_ >= cl_.levelsToWin * 5) return false;
    if (cl_.frames && frames_ >= *cl_.frames) return false;
    if (engine_.quitRequested()) return false;  // the window was closed
    engine_.RunFrame();
    ++frames_;
    const double now = engine_.time().time;
    if (!game_) {
      game_ = SceneTools::FindWithComponent<GamePlayController>("GamePlayController");
      if (!game_) {
        if (now - since_ > kNoGameSeconds) {
          std::fprintf(stderr, "autopilot: the entry scene has no \"GamePlayController\"\n");
          return Stop(1);
        }
        return true;
      }
      since_ = now;
      over_ = false;
    }
    GamePlayController& g = *game_;
    if (over_) return true;
    if (g.StartupRan() && !g.LevelReady()) {
      if (!g.saveFailure.empty())
        std::fprintf(stderr, "autopilot: level %d did not start: progress not saved: %s\n",
                     g.currentLevelIndex, g.saveFailure.c_str());
      else
        std::fprintf(stderr, "autopilot: level %d did not start (the log says why)\n",
                     g.currentLevelIndex);
      return Stop(1);
    }
    if (g.winner || g.failed) {
      PrintAttempt(g);
      // A run whose progress is not kept plays on for nothing: it ends at once, failed.
      if (!g.saveFailure.empty()) {
        std::fprintf(stderr, "autopilot: level %d %s but not stored: progress not saved: %s\n",
                     g.currentLevelIndex, g.winner ? "won" : "lost", g.saveFailure.c_str());
        return Stop(1);
      }
      ++attempts_;
      if (g.winner) ++wins_;
      over_ = true;
      // Without steering no attempt can be won: one loss shows the loss path, more repeat it.
      if (cl_.noSteer) return false;
    } else if (now - since_ > kAttemptSeconds) {
      GiveUp(g);
      ++attempts_;
      over_ = true;
    }
    return true;
  }

 private:
  bool Stop(int status) {
    status_ = status;
    return false;
  }

  CommandLine cl_;
  GameProcessScope process_;
  platform::Engine engine_;
  int status_ = 0;
  int wins_ = 0;
  int attempts_ = 0;
  uint64_t frames_ = 0;
  platform::Ref<GamePlayController> game_;
  double since_ = 0;  // when the current attempt's scene came up
  bool over_ = false;
};

}  // namespace

int RunAutopilotGame(const CommandLine& cl) {
  auto run = std::make_shared<AutopilotRun>(cl);
  platform::Engine& engine = run->engine();
  OpenFrontEnd(engine, cl);
  // In place of the window's pointer, which still sets the screen size.
  platform::PointerInput::Of(engine).SetSource(std::make_unique<GameAutopilot>(!cl.noSteer));
  engine.scenes().LoadSceneNow("Entry");
  std::printf("autopilot: an attempt is given up after %.0f s of play\n", kAttemptSeconds);
  std::fflush(stdout);
  return platform::host::RunMainLoop([run] { return run->Frame(); },
                                     [run, cl] {
                                       if (!CloseFrontEnd(run->engine(), cl)) return 1;
                                       return run->status();
                                     });
}
