#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// A scene asked for on the command line that the content folder does not have.
class MissingSceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file of the scene called `name` (a plain name, see IsPlainSceneName) in the content
// folder's scenes/. Throws MissingSceneError naming the scene, the folder searched and the
// scenes it holds when there is no such file.
std::filesystem::path SceneFileFor(const std::string& name, const std::string& contentDir);

// Throws std::runtime_error when `contentDir` is no game content folder (missing, not a
// folder, unreadable, or without scenes/Entry.json), naming the folder, what is wrong and
// the --content flag. `given` tells a folder from the command line from the built-in one.
void CheckContentFolder(const std::string& contentDir, bool given);
