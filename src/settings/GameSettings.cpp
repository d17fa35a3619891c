/*
 * Holds the one current Settings value and passes changes on to the target's callbacks and the
 * file. UseFile and SetTarget each apply everything, so they can come in either order. Callbacks
 * that are not set are skipped.
 */
#include "settings/GameSettings.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Engine.h"

GameSettings& GameSettings::Of(platform::Engine& engine) {
  return engine.GetOrAddService<GameSettings>();
}

void GameSettings::UseFile(const std::filesystem::path& dataDir) {
  file_.emplace(dataDir);
  current_ = file_->Load();
  ApplyAll();
}

void GameSettings::SetTarget(SettingsTarget target) {
  target_ = std::move(target);
  ApplyAll();
}

void GameSettings::Change(Settings settings) {
  // A NaN would get through clamp and never equal the stored value, so it is turned into 0 before
  // the comparison.
  settings.effectsVolume =
      std::isnan(settings.effectsVolume) ? 0.0f : std::clamp(settings.effectsVolume, 0.0f, 1.0f);
  if (settings == current_) return;
  const Settings old = std::exchange(current_, settings);
  // The old value is compared so that only the callbacks whose setting changed run.
  if (settings.fullscreen != old.fullscreen && target_.setFullscreen)
    target_.setFullscreen(settings.fullscreen);
  if (settings.effectsVolume != old.effectsVolume || settings.muted != old.muted) ApplyAudio();
  if (settings.vibration != old.vibration && target_.setVibration)
    target_.setVibration(settings.vibration);
  if (file_) file_->Save(current_);
}

void GameSettings::SetPausedSilence(bool silent) {
  if (silent == pausedSilence_) return;
  pausedSilence_ = silent;
  ApplyAudio();
}

void GameSettings::OnAfterFrame(platform::Engine&) {
  if (!target_.isFullscreen) return;
  const bool fullscreen = target_.isFullscreen();
  if (fullscreen == current_.fullscreen) return;
  // The window is already in this state, so it is stored without calling setFullscreen.
  current_.fullscreen = fullscreen;
  if (file_) file_->Save(current_);
}

void GameSettings::ApplyAudio() {
  if (target_.setAudio) target_.setAudio(current_.effectsVolume, current_.muted || pausedSilence_);
}

void GameSettings::ApplyAll() {
  if (target_.setFullscreen) target_.setFullscreen(current_.fullscreen);
  ApplyAudio();
  if (target_.setVibration) target_.setVibration(current_.vibration);
}
