/*
 * Adds up frame timings and hands a formatted line to a sink about once a second. The engine's
 * input step drives it: each call closes the frame begun by the call before, adds that frame's
 * times to running sums, and prints and resets them once a second has passed. Clock and sink can
 * be replaced by the caller.
 */
#include "app/FrameStats.h"

#include <chrono>
#include <cstdio>

#include "app/Drawers.h"
#include "helpers/SceneTools.h"
#include "platform/core/Engine.h"
#include "platform/window/Window.h"
#include "race/CarController.h"

namespace {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void PrintLine(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

int LiveCars() {
  const auto* steering = SceneTools::FindWithComponent<CarController>("CarController");
  if (!steering) return 0;
  int live = 0;
  // Cars() can hold empty slots, which are not counted.
  for (const auto& car : steering->Cars())
    if (car) ++live;
  return live;
}

}  // namespace

std::string FormatStatsLine(const FrameStatsLine& line) {
  char text[160];
  std::snprintf(text, sizeof text,
                "stats: frame_ms=%.2f physics_ms=%.2f render_ms=%.2f draw_calls=%d cars=%d "
                "behind_ms=%.0f",
                line.frameMs, line.physicsMs, line.renderMs, line.drawCalls, line.cars,
                line.behindMs);
  return text;
}

FrameStatsReporter::FrameStatsReporter(Clock clock, Sink sink)
    : clock_(clock ? std::move(clock) : Clock(SteadySeconds)),
      sink_(sink ? std::move(sink) : Sink(PrintLine)) {}

void FrameStatsReporter::OnInput(platform::Engine& engine) {
  const double now = clock_();
  // The first call has no earlier frame to measure and only sets the start times; -1 marks that
  // state.
  if (lastFrame_ >= 0) {
    ++frames_;
    frameSeconds_ += now - lastFrame_;
    physicsSeconds_ += engine.lastPhysicsSeconds();
    behindSeconds_ += engine.lastBehindSeconds();
    if (const platform::Window* window = platform::Window::Find(engine))
      renderMs_ += window->renderMs();
  }
  lastFrame_ = now;
  if (periodStart_ < 0) periodStart_ = now;
  // A slow frame can stretch the period past one second. The frames_ test guards the divisions
  // below.
  if (now - periodStart_ < 1.0 || frames_ == 0) return;

  FrameStatsLine line;
  // 50 frames in 1 second give 20 ms.
  line.frameMs = frameSeconds_ * 1000 / frames_;
  line.physicsMs = physicsSeconds_ * 1000 / frames_;
  line.renderMs = renderMs_ / frames_;
  line.drawCalls = DrawCalls(engine);
  line.cars = LiveCars();
  // A total over the period, not an average per frame.
  line.behindMs = behindSeconds_ * 1000;
  sink_(FormatStatsLine(line));
  periodStart_ = now;
  frames_ = 0;
  frameSeconds_ = physicsSeconds_ = renderMs_ = behindSeconds_ = 0;
}
