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

int PlayAttempts(platform::Engine& engine, const CommandLine& cl) {
  const int maxAttempts = cl.levelsToWin * 5;
  int wins = 0;
  int attempts = 0;
  uint64_t frames = 0;
  platform::Ref<GamePlayController> game;
  double since = engine.time().time;  // when the current attempt's scene came up
  bool over = false;
  while (wins < cl.levelsToWin && attempts < maxAttempts) {
    if (cl.frames && frames >= *cl.frames) break;
    if (engine.quitRequested()) break;  // the window was closed
    engine.RunFrame();
    ++frames;
    const double now = engine.time().time;
    if (!game) {
      game = SceneTools::FindWithComponent<GamePlayController>("GamePlayController");
      if (!game) {
        if (now - since > kNoGameSeconds) {
          std::fprintf(stderr, "autopilot: the entry scene has no \"GamePlayController\"\n");
          return 1;
        }
        continue;
      }
      since = now;
      over = false;
    }
    GamePlayController& g = *game;
    if (over) continue;
    if (g.StartupRan() && !g.LevelReady()) {
      if (!g.saveFailure.empty())
        std::fprintf(stderr, "autopilot: level %d did not start: progress not saved: %s\n",
                     g.currentLevelIndex, g.saveFailure.c_str());
      else
        std::fprintf(stderr, "autopilot: level %d did not start (the log says why)\n",
                     g.currentLevelIndex);
      return 1;
    }
    if (g.winner || g.failed) {
      PrintAttempt(g);
      // A run whose progress is not kept plays on for nothing: it ends at once, failed.
      if (!g.saveFailure.empty()) {
        std::fprintf(stderr, "autopilot: level %d %s but not stored: progress not saved: %s\n",
                     g.currentLevelIndex, g.winner ? "won" : "lost", g.saveFailure.c_str());
        return 1;
      }
      ++attempts;
      if (g.winner) ++wins;
      over = true;
      // Without steering no attempt can be won: one loss shows the loss path, more repeat it.
      if (cl.noSteer) break;
    } else if (now - since > kAttemptSeconds) {
      GiveUp(g);
      ++attempts;
      over = true;
    }
  }
  return 0;
}

}  // namespace

int RunAutopilotGame(const CommandLine& cl) {
  GameProcessScope process(cl);
  platform::Engine engine(GameEngineOptions(cl));
  OpenFrontEnd(engine, cl);
  // In place of the window's pointer, which still sets the screen size.
  platform::PointerInput::Of(engine).SetSource(std::make_unique<GameAutopilot>(!cl.noSteer));
  engine.scenes().LoadSceneNow("Entry");
  std::printf("autopilot: an attempt is given up after %.0f s of play\n", kAttemptSeconds);
  std::fflush(stdout);
  const int status = PlayAttempts(engine, cl);
  if (!CloseFrontEnd(engine, cl)) return 1;
  return status;
}
