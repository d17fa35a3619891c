#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <utility>

#include "platform/host/Host.h"

// The page's side of these calls, in library.js (with host.js's state).
extern "C" {
void peloton_page_exited(int status);
void peloton_page_sync_files();
void peloton_page_frame_done();
int peloton_page_has_vibration();
void peloton_page_vibrate(int milliseconds);
}

namespace platform::host {
namespace {

struct MainLoop {
  std::function<bool()> frame;
  std::function<int()> finish;
};

// The loop is over: what closes the run (the store among it) runs, and the page is told the
// status. The module stays loaded, so the last frame stays on the canvas.
void Finish(MainLoop* loop, bool failed) {
  emscripten_cancel_main_loop();
  int status = 1;
  try {
    status = loop->finish();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "peloton: error: %s\n", e.what());
  }
  delete loop;
  if (failed) status = 1;
  std::printf("peloton: exited with status %d\n", status);
  std::fflush(stdout);
  peloton_page_exited(status);
}

void RunFrame(void* arg) {
  auto* loop = static_cast<MainLoop*>(arg);
  bool more = false;
  bool failed = false;
  try {
    more = loop->frame();
    peloton_page_frame_done();
  } catch (const std::exception& e) {
    // The desktop program ends on such an error with these words; the page's loop too.
    std::fprintf(stderr, "peloton: error: %s\n", e.what());
    failed = true;
  }
  if (!more) Finish(loop, failed);
}

}  // namespace

int RunMainLoop(std::function<bool()> frame, std::function<int()> finish) {
  auto* loop = new MainLoop{std::move(frame), std::move(finish)};
  // 0 frames per second: the browser's animation frames; true: main does not go on.
  emscripten_set_main_loop_arg(RunFrame, loop, 0, true);
  return 0;  // not reached
}

bool HasCanvas() {
  return true;
}

bool PacesFrames() {
  return true;
}

void FilesChanged() {
  peloton_page_sync_files();
}

bool HasSharedMemoryFiles() {
  return false;
}

bool HasVibration() {
  return peloton_page_has_vibration() != 0;
}

void Vibrate(int milliseconds) {
  peloton_page_vibrate(milliseconds);
}

}  // namespace platform::host
