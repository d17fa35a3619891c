#pragma once

#include <filesystem>

namespace platform {
class Engine;
}

// Reads the player's settings from the data folder and makes them take effect on what the
// engine has (the window, the audio, the haptics; a headless engine has none of them), and
// saves every later change there.
void ConnectSettings(platform::Engine& engine, const std::filesystem::path& dataDir);
