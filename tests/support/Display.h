#pragma once

#include <cstdlib>

namespace testsupport {

// Whether a window can open: an X or Wayland display. scripts/test runs the suite under
// Xvfb when there is none, so these tests run in CI.
inline bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace testsupport

// Skips the current test when no window can open, saying why.
#define PELOTON_SKIP_WITHOUT_DISPLAY()                                                   \
  do {                                                                                   \
    if (!testsupport::HasDisplay())                                                      \
      GTEST_SKIP() << "needs a display: DISPLAY and WAYLAND_DISPLAY are unset (scripts/" \
                      "test runs the tests under xvfb-run)";                             \
  } while (false)
