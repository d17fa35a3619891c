#include "platform/host/Host.h"

namespace platform::host {

int RunMainLoop(std::function<bool()> frame, std::function<int()> finish) {
  while (frame()) {
  }
  return finish();
}

bool HasCanvas() {
  return false;
}

bool PacesFrames() {
  return false;
}

void FilesChanged() {}

bool HasSharedMemoryFiles() {
  return true;
}

bool HasVibration() {
  return false;  // a gamepad's rumble is the haptics module's own
}

void Vibrate(int) {}

}  // namespace platform::host
