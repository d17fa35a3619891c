/*
 * Turns a scene name into the path of its JSON file, or throws an error that lists the scenes the
 * folder does hold.
 */
#include "app/ScenePath.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace {

// The scene names a folder holds, in name order, for the error that names a missing one.
std::string ScenesIn(const std::filesystem::path& folder) {
  // Error codes are used instead of exceptions, so that a folder that cannot be listed shortens
  // the list, down to "none", and the caller's MissingSceneError is still the error reported.
  std::error_code ec;
  std::vector<std::string> names;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::filesystem::path& file = it->path();
    if (file.extension() == ".json" && it->is_regular_file(ec))
      names.push_back(file.stem().string());
  }
  // Directory iteration has no specified order, so sorting keeps the message the same from run to
  // run.
  std::sort(names.begin(), names.end());
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return list.empty() ? "none" : list;
}

}  // namespace

std::filesystem::path SceneFileFor(const std::string& name, const std::string& contentDir) {
  const std::filesystem::path folder = std::filesystem::path(contentDir) / "scenes";
  const std::filesystem::path file = folder / (name + ".json");
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) return file;
  throw MissingSceneError("no scene \"" + name + "\" in " + folder.string() +
                          " (scenes there: " + ScenesIn(folder) + ")");
}
