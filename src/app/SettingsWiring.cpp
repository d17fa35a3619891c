#include "app/SettingsWiring.h"

#include "platform/core/Engine.h"
#include "settings/GameSettings.h"

void ConnectSettings(platform::Engine& engine, const std::filesystem::path& dataDir) {
  GameSettings& settings = GameSettings::Of(engine);
  settings.UseFile(dataDir);
}
