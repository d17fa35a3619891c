/*
 * Resolves the two per-user folders from environment variables alone, through one helper that
 * takes the variable, the fallback under HOME and the word for the error.
 */
#include "platform/prefs/DataDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace platform {

namespace {

std::filesystem::path XdgFolder(const char* variable, const char* underHome, const char* what) {
  if (const char* xdg = std::getenv(variable); xdg && *xdg) {
    std::filesystem::path base(xdg);
    // XDG_DATA_HOME=/srv/d gives /srv/d/peloton; a relative value such as d falls through to HOME,
    // as an unset one does.
    if (base.is_absolute()) return base / "peloton";
  }
  const char* home = std::getenv("HOME");
  if (!home || !*home)
    throw std::runtime_error(std::string("cannot find the ") + what + " folder: neither " +
                             variable + " nor HOME is set (use --data-dir)");
  return std::filesystem::path(home) / underHome / "peloton";
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  return XdgFolder("XDG_DATA_HOME", ".local/share", "data");
}

std::filesystem::path DefaultConfigDir() {
  return XdgFolder("XDG_CONFIG_HOME", ".config", "configuration");
}

}  // namespace platform
