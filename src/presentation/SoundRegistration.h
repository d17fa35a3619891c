#pragma once

// Registers the sound and vibration components with content: "EasySounds"
// (clipDefinitions: a list of {name, clip, priority}), "VibrationController",
// "SoundController" (soundsObject, gateSound, crashSound, coinSound, finishSound, startSound,
// minInterval, minVolume, maxVolume) and "ClickSound" (soundsObject, sound, volume).
void RegisterSoundComponents();
