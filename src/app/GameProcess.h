#pragma once

#include <filesystem>

#include "app/CommandLine.h"

// What every run of the game (plain or autopilot) sets up before its engine starts and
// closes after it: the player's data folder with the preference store and the analytics
// outbox, the game's component types, and the command line's development level.
std::filesystem::path GameDataDir(const CommandLine& cl);
// The folder of the settings file: the configuration folder (the file of an earlier version
// moved there from the data folder first); a run given --data-dir keeps everything, settings
// too, in that folder, so that it touches nothing of the player's.
std::filesystem::path GameSettingsDir(const CommandLine& cl);
void StartGameProcess(const CommandLine& cl);
void EndGameProcess();

// StartGameProcess for as long as it lives: the store is closed however the run ends.
class GameProcessScope {
 public:
  explicit GameProcessScope(const CommandLine& cl) { StartGameProcess(cl); }
  ~GameProcessScope() { EndGameProcess(); }
  GameProcessScope(const GameProcessScope&) = delete;
  GameProcessScope& operator=(const GameProcessScope&) = delete;
};
