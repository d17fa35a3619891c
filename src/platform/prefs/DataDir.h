#pragma once

#include <filesystem>

namespace platform {

// The player's data folder: $XDG_DATA_HOME/peloton, or ~/.local/share/peloton when
// XDG_DATA_HOME is unset, empty or relative (relative values are invalid by the XDG rules).
// Throws std::runtime_error when neither it nor HOME gives a folder. Creates nothing.
std::filesystem::path DefaultDataDir();

// The player's configuration folder (the settings): $XDG_CONFIG_HOME/peloton, or
// ~/.config/peloton, by the same rules. Creates nothing.
std::filesystem::path DefaultConfigDir();

}  // namespace platform
