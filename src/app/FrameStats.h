#pragma once

#include <functional>
#include <string>

#include "platform/core/EngineService.h"

// One `--stats` line: the frame, physics and render times averaged over the frames of the
// last second, the last frame's draw calls, the peloton's live cars, and how much of that
// second the game's clock fell behind the wall (frames too slow for their physics steps, see
// EngineOptions::maxPhysicsStepsPerFrame): the game plays at 1 - behind_ms / 1000 of real time.
struct FrameStatsLine {
  double frameMs = 0;
  double physicsMs = 0;
  double renderMs = 0;
  int drawCalls = 0;
  int cars = 0;
  double behindMs = 0;
};

// "stats: frame_ms=F physics_ms=P render_ms=R draw_calls=D cars=N behind_ms=B"
std::string FormatStatsLine(const FrameStatsLine& line);

// Writes a FrameStatsLine once per second of real time. It measures at the input step of
// every frame, when the previous frame is complete: its length from input step to input
// step (so the wait for the display counts), the engine's physics time and the window's
// render time.
class FrameStatsReporter : public platform::EngineService {
 public:
  using Clock = std::function<double()>;  // seconds, steadily increasing
  using Sink = std::function<void(const std::string&)>;

  // By default the steady clock, and lines to stdout.
  explicit FrameStatsReporter(Clock clock = {}, Sink sink = {});

  void OnInput(platform::Engine& engine) override;

 private:
  Clock clock_;
  Sink sink_;
  double periodStart_ = -1;
  double lastFrame_ = -1;
  int frames_ = 0;
  double frameSeconds_ = 0;
  double physicsSeconds_ = 0;
  double renderMs_ = 0;
  double behindSeconds_ = 0;
};
