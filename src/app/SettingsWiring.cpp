#include "app/SettingsWiring.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/haptics/Haptics.h"
#include "platform/window/Window.h"
#include "settings/GameSettings.h"

void ConnectSettings(platform::Engine& engine, const std::filesystem::path& dataDir) {
  GameSettings& settings = GameSettings::Of(engine);
  settings.UseFile(dataDir);
  // The engine's services live as long as the engine, so the hooks may hold them.
  platform::AudioSystem& audio = platform::AudioSystem::Of(engine);
  platform::Haptics& haptics = platform::Haptics::Of(engine);
  SettingsTarget target;
  target.setAudio = [&audio](float volume, bool muted) {
    audio.SetMasterVolume(volume);
    audio.SetMuted(muted);
  };
  target.setVibration = [&haptics](bool enabled) { haptics.SetEnabled(enabled); };
  if (platform::Window::Find(engine)) {
    // Looked up at each use rather than held: nothing here outlives the engine's window.
    target.setFullscreen = [&engine](bool fullscreen) {
      if (platform::Window* window = platform::Window::Find(engine))
        window->SetFullscreen(fullscreen);
    };
    target.isFullscreen = [&engine] {
      platform::Window* window = platform::Window::Find(engine);
      return window && window->fullscreen();
    };
  }
  settings.SetTarget(std::move(target));
}
