/*
 * Loads level files and collects what the level lint finds wrong in them, without racing anything.
 * LintLevelFiles registers the component types, starts a headless engine of its own and places,
 * lints and destroys one level after another. RunLevelsLint prints the lines it returns and turns
 * their number into an exit status. The levels check calls LintLevelFiles too, and relies on one
 * entry per file.
 */
#include "app/LevelsLint.h"

#include <cstdio>
#include <exception>

#include "app/GameRegistration.h"
#include "app/LevelPath.h"
#include "app/LevelsCheck.h"
#include "platform/content/Asset.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"
#include "race/LevelLint.h"

std::vector<std::vector<std::string>> LintLevelFiles(const std::vector<std::string>& files,
                                                     const std::string& contentDir) {
  RegisterGameComponents();
  platform::EngineOptions options;
  options.headless = true;
  if (!contentDir.empty()) options.contentDir = contentDir;
  platform::Engine engine(options);
  std::vector<std::vector<std::string>> all;
  for (const std::string& file : files) {
    // Added before loading, so that a file without faults or one that fails to load still has its
    // entry. The reference holds only until the next emplace_back.
    std::vector<std::string>& lines = all.emplace_back();
    try {
      const auto level = platform::LoadAsset<platform::GameObject>(
          LevelContentPath(file, engine.options().contentDir));
      // Placed in a scene of its own, as the game places it, so that world places are true.
      platform::GameObject& placed = platform::Instantiate(*level);
      for (const LintFault& fault : LintLevel(placed))
        lines.push_back(file + ": " + fault.object + ": " + fault.message);
      // Removed at once, so the next level is linted without this one in the scene.
      engine.DestroyImmediate(placed);
    } catch (const std::exception& e) {
      lines.push_back(file + ": content error: " + e.what());
    }
  }
  return all;
}

int RunLevelsLint(const CommandLine& cl) {
  const std::string contentDir = HeadlessEngineOptions(cl).contentDir;
  const std::vector<std::string> files =
      cl.checkLevels.empty() ? CollectionLevels(cl.checkCollection, contentDir) : cl.checkLevels;
  size_t faults = 0, faulty = 0;
  for (const auto& lines : LintLevelFiles(files, cl.contentDir)) {
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    faults += lines.size();
    faulty += lines.empty() ? 0 : 1;
  }
  if (faults == 0) {
    std::printf("levels lint: %zu levels, no faults\n", files.size());
  } else {
    std::printf("levels lint: %zu faults in %zu of %zu levels\n", faults, faulty, files.size());
  }
  std::fflush(stdout);
  return faults == 0 ? 0 : 1;
}
