/*
 * Hooks one shared listener to the buttons found on the object at start, and each click then looks
 * up the sound player afresh, so changed field values apply from the next click.
 */
#include "presentation/ClickSound.h"

#include <exception>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/lumo/LumoButton.h"
#include "platform/ui/Button.h"
#include "presentation/EasySounds.h"

void ClickSound::OnStart() {
  // The listener outlives nothing it needs: it checks that this component still exists.
  auto listener = [self = platform::Ref<ClickSound>(this)] {
    // The reference yields null once the component is destroyed, which makes a late click do
    // nothing.
    if (ClickSound* click = self.get()) click->Play();
  };
  // The two button kinds are tested independently, so an object carrying both clicks from either.
  bool found = false;
  if (auto* button = GetComponent<platform::Button>()) {
    button->AddClickListener(listener);
    found = true;
  }
  if (auto* button = GetComponent<platform::LumoButton>()) {
    button->AddClickListener(listener);
    found = true;
  }
  if (!found)
    platform::Log::Warning("ClickSound on \"" + gameObject().name() + "\" finds no button");
}

void ClickSound::Play() {
  try {
    Tolvane::EasySounds::FindInstance(soundsObject).Play(sound, volume);
  } catch (const std::exception& e) {
    platform::Log::Error(std::string("ClickSound: ") + e.what());
  }
}
