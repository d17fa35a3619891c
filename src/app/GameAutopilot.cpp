/*
 * Plays the game by editing the pointer state once per poll. Each poll derives the current screen
 * from the gameplay controller's flags and restarts the screen's timer when it changes. It then
 * lets the race autopilot steer, or taps after a delay. A tap spans two polls, and its release
 * comes before any other decision.
 */
#include "app/GameAutopilot.h"

#include "flow/GamePlayController.h"
#include "helpers/SceneTools.h"
#include "platform/core/Time.h"

namespace {

enum Screen { kNone, kWaiting, kRacing, kEnd };

}  // namespace

void GameAutopilot::Release(platform::PointerState& pointer) {
  // The release edge is raised only if the pointer was held, so repeated calls do not report a
  // second release.
  if (pointer.held) pointer.releasedThisFrame = true;
  pointer.held = false;
}

// A tap in the middle of the screen, away from the title screen's level select button: a
// press this frame, the release the next.
void GameAutopilot::Tap(platform::PointerState& pointer) {
  pointer.position = {pointer.screenSize.x * 0.5f, pointer.screenSize.y * 0.5f};
  pointer.held = true;
  pointer.pressedThisFrame = true;
  releaseNext_ = true;
}

void GameAutopilot::Poll(platform::PointerState& pointer, const platform::Time& time) {
  const double now = time.unscaledTime;
  if (releaseNext_) {
    releaseNext_ = false;
    Release(pointer);
    return;
  }
  // While no controller is held, each poll looks for one and drops the old race autopilot, so the
  // next race gets a new one.
  if (!game_) {
    game_ = SceneTools::FindWithComponent<GamePlayController>("GamePlayController");
    racer_.reset();
  }
  GamePlayController* game = game_.get();
  Screen screen = kNone;
  if (game && game->LevelReady()) {
    if (game->winner || game->failed) {
      screen = kEnd;
    } else {
      screen = game->started ? kRacing : kWaiting;
    }
  }
  if (screen != screen_) {
    screen_ = screen;
    screenSince_ = now;
    // -1 means not tapped yet, so only the look delay holds back the first tap. With the default
    // delays, a screen up at 10.0 s is tapped from 10.8 s and again from 11.8 s.
    lastTap_ = -1;
  }

  switch (screen) {
    case kNone:
      Release(pointer);
      return;
    case kRacing:
      if (!steer_) return;
      if (!racer_) racer_ = std::make_unique<Autopilot>();
      racer_->Poll(pointer, time);
      return;
    case kWaiting:
    case kEnd:
      if (pointer.held) {
        Release(pointer);
        return;
      }
      if (now - screenSince_ < lookSeconds) return;
      if (lastTap_ >= 0 && now - lastTap_ < retapSeconds) return;
      lastTap_ = now;
      Tap(pointer);
      return;
  }
}
