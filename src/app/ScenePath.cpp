/*
 * Checks content on disk before the game relies on it, and words the errors for whoever typed the
 * command. One check resolves a scene name to its file and lists the scenes that do exist; the
 * other tests a content folder from the outside in, so the message names the first thing wrong.
 */
#include "app/ScenePath.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace {

// The scene names a folder holds, in name order, for the error that names a missing one.
std::string ScenesIn(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::string> names;
  // A folder that cannot be opened, or an error part way, ends the loop without throwing; the list
  // then holds what was found so far, or reads "none".
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::filesystem::path& file = it->path();
    if (file.extension() == ".json" && it->is_regular_file(ec))
      names.push_back(file.stem().string());
  }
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
  // Passing ec makes a failed lookup count as a missing scene instead of throwing a filesystem
  // error.
  if (std::filesystem::is_regular_file(file, ec)) return file;
  throw MissingSceneError("no scene \"" + name + "\" in " + folder.string() +
                          " (scenes there: " + ScenesIn(folder) + ")");
}

void CheckContentFolder(const std::string& contentDir, bool given) {
  namespace fs = std::filesystem;
  const std::string folder =
      (given ? "content folder \"" : "built-in content folder \"") + contentDir + "\"";
  const std::string advice = given ? "; pass the game's content folder with --content DIR"
                                   : "; pass the game's content folder with --content DIR "
                                     "(the built-in one is set when the game is built)";
  std::error_code ec;
  const fs::file_status status = fs::status(contentDir, ec);
  // Tested before ec, because a missing path may set ec as well and would then be reported as
  // unreadable.
  if (status.type() == fs::file_type::not_found)
    throw std::runtime_error(folder + " does not exist" + advice);
  if (ec) throw std::runtime_error(folder + " cannot be read: " + ec.message() + advice);
  if (!fs::is_directory(status))
    throw std::runtime_error(folder + " is a file, not a folder" + advice);
  const fs::path entry = fs::path(contentDir) / "scenes" / "Entry.json";
  const fs::file_status entryStatus = fs::status(entry, ec);
  // A missing Entry.json is let through to the next test, which says the folder holds no game
  // content; this one is for failures such as denied access.
  if (ec && entryStatus.type() != fs::file_type::not_found)
    throw std::runtime_error(folder + ": cannot read " + entry.string() + ": " + ec.message() +
                             advice);
  if (!fs::is_regular_file(entryStatus))
    throw std::runtime_error(folder + " holds no game content (no scenes/Entry.json)" + advice);
}
