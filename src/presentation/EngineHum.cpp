/*
 * Eases one looping sound toward a volume and pitch worked out from the cars each frame. A race
 * start takes a source at zero volume, OnFrame moves the played values toward what Target asks
 * for, and the finish only clears racing_, so the same easing fades the hum out. While source_ is
 * empty, OnFrame does nothing.
 */
#include "presentation/EngineHum.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "helpers/SceneTools.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "presentation/EasySounds.h"
#include "race/Car.h"
#include "race/CarController.h"

void EngineHum::OnStart() {
  mediator->Subscribe<GameMessages::RaceStarted>({this, &EngineHum::OnRaceStarted});
  mediator->Subscribe<GameMessages::FinishReached>({this, &EngineHum::OnFinishReached});
}

bool EngineHum::playing() const {
  const platform::AudioSource* source = source_.get();
  return source && source->isPlaying();
}

void EngineHum::OnRaceStarted(const GameMessages::RaceStarted&) {
  racing_ = true;
  if (!cars_) cars_ = SceneTools::FindWithComponent<CarController>(carsObject);
  // A race that starts while the last hum is still fading keeps that source; racing_ alone lets it
  // swell again.
  if (playing() || sound.empty()) return;
  try {
    float volume = 0;
    Target(volume, pitch_);
    volume_ = 0;  // fades in
    source_ = &Tolvane::EasySounds::FindInstance(soundsObject).Play(sound, 0, true);
    source_->pitch = pitch_;
  } catch (const std::exception& e) {
    if (!reported_) platform::Log::Error(std::string("EngineHum: ") + e.what());
    reported_ = true;
  }
}

void EngineHum::OnFinishReached(const GameMessages::FinishReached&) {
  racing_ = false;
}

int EngineHum::Target(float& volume, float& pitch) {
  int n = 0;
  float speed = 0;
  if (CarController* cars = cars_.get()) {
    for (const auto& ref : cars->Cars()) {
      const Car* car = ref.get();
      if (!car || car->Destroyed()) continue;
      speed += glm::length(car->body().velocity());
      ++n;
    }
  }
  const auto& time = platform::Engine::Get().time();
  const bool heard = racing_ && n > 0 && time.timeScale > 0;
  // Doublings over six: 1 car gives 0, 8 give 0.5, 64 give 1. With the defaults, 8 cars at 5 m/s
  // get volume 0.425 * 0.7 = 0.2975 and pitch 1.1 - 0.05 = 1.05.
  const float size = n > 0 ? std::clamp(std::log2(static_cast<float>(n)) / 6.0f, 0.0f, 1.0f) : 0;
  const float pace = n > 0 ? std::clamp(speed / static_cast<float>(n) / fullSpeed, 0.0f, 1.0f) : 0;
  volume = heard ? (minVolume + (maxVolume - minVolume) * size) * (0.4f + 0.6f * pace) : 0;
  // A bigger crowd sounds a little deeper.
  pitch = minPitch + (maxPitch - minPitch) * pace - 0.1f * size;
  return n;
}

void EngineHum::OnFrame() {
  platform::AudioSource* source = source_.get();
  if (!source) return;
  float volume = 0, pitch = 1;
  const int cars = Target(volume, pitch);
  // Real time, so the hum fades while the game is paused.
  const float dt = platform::Engine::Get().time().unscaledDeltaTime;
  // The share of the gap closed grows with dt but does not pass 1, so a long frame cannot
  // overshoot.
  const float k = 1.0f - std::exp(-response * dt);
  volume_ += (volume - volume_) * k;
  pitch_ += (pitch - pitch_) * k;
  // Easing only nears zero, so the small rest is cut off here. In a pause the source plays on
  // silently, ready to swell again.
  if (volume == 0 && volume_ < 0.005f) {
    volume_ = 0;
    if (!racing_ || cars == 0) {  // won, or lost: the race is over
      source->Stop();             // the sound player takes it back
      source_ = nullptr;
      return;
    }
  }
  source->volume = volume_;
  source->pitch = pitch_;
}
