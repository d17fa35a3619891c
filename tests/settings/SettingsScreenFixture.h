#pragma once

#include <string>
#include <vector>

#include "flow/EntryFixture.h"
#include "flow/PauseController.h"
#include "platform/core/Transform.h"
#include "platform/lumo/LumoLabel.h"
#include "platform/lumo/LumoWidget.h"
#include "settings/GameSettings.h"

namespace settingstest {

using flowtest::GameStateManager;

// The real entry scene with the settings kept in the test's data folder and applied to a
// recording target, and taps aimed at the widgets by their path below "UI".
class SettingsScreenTest : public flowtest::EntryTest {
 protected:
  SettingsScreenTest() {
    GameSettings& settings = GameSettings::Of(*engine);
    settings.UseFile(data.path);
    SettingsTarget target;
    target.setAudio = [this](float volume, bool muted) {
      audioVolume = volume;
      audioMuted = muted;
    };
    target.setVibration = [this](bool on) { vibration = on; };
    target.setFullscreen = [this](bool on) { fullscreen = on; };
    settings.SetTarget(target);
  }
  // The scene goes first, while the recording it may still report to (a pause ending with
  // its scene) is there.
  ~SettingsScreenTest() override { engine.reset(); }

  platform::GameObject& Ui(const std::string& path) const {
    platform::GameObject* ui = engine->scenes().FindObject("UI");
    platform::Transform* found = ui ? ui->transform().FindPath(path) : nullptr;
    if (!found) throw std::runtime_error("no UI/" + path);
    return found->gameObject();
  }
  bool Shown(const std::string& path) const { return Ui(path).activeInHierarchy(); }
  std::string Text(const std::string& path) const {
    return Ui(path).GetComponent<platform::LumoLabel>()->text;
  }
  // A tap in the middle of the widget, wherever the screen puts it.
  void TapOn(const std::string& path) {
    const auto* widget = Ui(path).GetComponent<platform::LumoWidget>();
    const auto rect = widget->PixelRect(engine->screenSize());
    ASSERT_TRUE(rect) << path << " is not on the screen";
    Tap(rect->center());
  }
  const Settings& Current() const { return GameSettings::Of(*engine).current(); }
  PauseController& Pause() const {
    return *engine->scenes().FindObject("PauseController")->GetComponent<PauseController>();
  }
  // Loads the entry scene and starts the race with a tap, as a player does.
  void StartRace() {
    if (!GameStateManager::instance()) Load();
    Frames(1);
    Tap();
    Seconds(1);
    ASSERT_EQ(State(), flowtest::GameState::GAME__PLAYING);
  }

  float audioVolume = -1;
  bool audioMuted = false;
  bool vibration = true;
  bool fullscreen = false;
};

}  // namespace settingstest
