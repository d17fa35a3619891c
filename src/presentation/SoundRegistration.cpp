/*
 * Describes the audio components to the content system: a codec for one sound definition, then the
 * field names and limits of each component. The codec checks keys strictly and hands the values on
 * to the codecs for strings, assets and integers. It comes before the registration function, whose
 * clip definitions field relies on it.
 */
#include "presentation/SoundRegistration.h"

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/content/ComponentRegistry.h"
#include "presentation/ClickSound.h"
#include "presentation/EasySounds.h"
#include "presentation/EngineHum.h"
#include "presentation/SoundController.h"
#include "presentation/VibrationController.h"

namespace platform {

// A sound definition in content: {"name": "coin", "clip": "sounds/coin.wav", "priority": 128};
// the name is required, the others keep their defaults when left out.
template <>
struct FieldCodec<Tolvane::EasySounds::AudioClipDefinition>
    : CopyByValue<Tolvane::EasySounds::AudioClipDefinition> {
  using Definition = Tolvane::EasySounds::AudioClipDefinition;

  static void Read(const nlohmann::json& j, Definition& out, const ReadContext& ctx) {
    ctx.ExpectObject(j);
    // Checked up front because the loop below visits only the keys that are present and could not
    // notice a missing one.
    if (!j.contains("name")) ctx.Fail("a sound definition needs \"name\"");
    for (const auto& [key, value] : j.items()) {
      // Extends the field path by the key, so a bad value is reported against, for example,
      // "a.clip" rather than the whole definition "a".
      const ReadContext at = ctx.WithField(ctx.field() + "." + key);
      if (key == "name") {
        FieldCodec<std::string>::Read(value, out.name, at);
      } else if (key == "clip") {
        FieldCodec<Asset<AudioClip>>::Read(value, out.clip, at);
      } else if (key == "priority") {
        // The limits are tested on the JSON value before it is converted and stored; 300, for
        // instance, lies outside them.
        detail::CheckRange(value, {0, 256}, at);
        FieldCodec<int>::Read(value, out.priority, at);
      } else {
        ctx.Fail("unknown key \"" + key + "\" (one of: \"name\", \"clip\", \"priority\")");
      }
    }
  }

  // Writes all three keys even where they hold defaults, so the result always has the name that
  // Read insists on. Only the clip needs the context, which its asset codec takes.
  static nlohmann::json Write(const Definition& def, const WriteContext& ctx) {
    return {{"name", def.name},
            {"clip", FieldCodec<Asset<AudioClip>>::Write(def.clip, ctx)},
            {"priority", def.priority}};
  }
};

}  // namespace platform

void RegisterSoundComponents() {
  platform::RegisterComponent<Tolvane::EasySounds>("EasySounds")
      .Field("clipDefinitions", &Tolvane::EasySounds::clipDefinitions);
  // Has no fields because the component has no settings; content can only place it.
  platform::RegisterComponent<VibrationController>("VibrationController");
  // A minInterval of 0 turns throttling off, since the time since the last play is never below
  // zero.
  platform::RegisterComponent<SoundController>("SoundController")
      .Field("soundsObject", &SoundController::soundsObject)
      .Field("gateSound", &SoundController::gateSound)
      .Field("crashSound", &SoundController::crashSound)
      .Field("coinSound", &SoundController::coinSound)
      .Field("finishSound", &SoundController::finishSound)
      .Field("startSound", &SoundController::startSound)
      .Field("fallSound", &SoundController::fallSound)
      .Field("minInterval", &SoundController::minInterval, 0, 10)
      .Field("minVolume", &SoundController::minVolume, 0, 1)
      .Field("maxVolume", &SoundController::maxVolume, 0, 1);
  // The lower limits of fullSpeed and response keep content from setting them to zero or a
  // negative number.
  platform::RegisterComponent<EngineHum>("EngineHum")
      .Field("soundsObject", &EngineHum::soundsObject)
      .Field("carsObject", &EngineHum::carsObject)
      .Field("sound", &EngineHum::sound)
      .Field("minVolume", &EngineHum::minVolume, 0, 1)
      .Field("maxVolume", &EngineHum::maxVolume, 0, 1)
      .Field("minPitch", &EngineHum::minPitch, 0.25, 4)
      .Field("maxPitch", &EngineHum::maxPitch, 0.25, 4)
      .Field("fullSpeed", &EngineHum::fullSpeed, 0.1, 1000)
      .Field("response", &EngineHum::response, 0.1, 100);
  // Its soundsObject is separate from those of SoundController and EngineHum, so moving the sounds
  // to another object means changing the setting on all three.
  platform::RegisterComponent<ClickSound>("ClickSound")
      .Field("soundsObject", &ClickSound::soundsObject)
      .Field("sound", &ClickSound::sound)
      .Field("volume", &ClickSound::volume, 0, 1);
}
