/*
 * Works out the data folder from the environment on each call, without looking at the disk.
 */
#include "platform/prefs/DataDir.h"

#include <cstdlib>
#include <stdexcept>

namespace platform {

std::filesystem::path DefaultDataDir() {
  // Set but empty counts as unset; a relative value falls through to HOME.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    std::filesystem::path base(xdg);
    if (base.is_absolute()) return base / "peloton";
  }
  const char* home = std::getenv("HOME");
  if (!home || !*home)
    throw std::runtime_error(
        "cannot find the data folder: neither XDG_DATA_HOME nor HOME is set (use --data-dir)");
  return std::filesystem::path(home) / ".local" / "share" / "peloton";
}

}  // namespace platform
