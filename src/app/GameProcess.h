#pragma once

#include <filesystem>

#include "app/CommandLine.h"

// What every run of the game (plain or autopilot) sets up before its engine starts and
// closes after it: the player's data folder with the preference store and the analytics
// outbox, the game's component types, and the command line's development level.
std::filesystem::path GameDataDir(const CommandLine& cl);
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
