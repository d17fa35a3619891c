#include "race/LevelLayout.h"

#include <string>
#include <vector>

#include "helpers/SceneTools.h"
#include "race/FinishPickup.h"
#include "race/TrackPath.h"

namespace {

// Every object of that name below `level`, the level itself included.
std::vector<platform::Transform*> Named(platform::GameObject& level, const std::string& name) {
  std::vector<platform::Transform*> found;
  SceneTools::FindRecursive(level.transform(), [&](platform::Transform& t) {
    if (t.gameObject().name() == name) found.push_back(&t);
    return false;  // keep walking: every one of them counts
  });
  return found;
}

}  // namespace

std::string LevelLayoutFault(platform::GameObject& level) {
  const std::vector<platform::Transform*> finishes = Named(level, "Finish");
  const std::vector<platform::Transform*> tracks = Named(level, "Track");
  if (finishes.empty()) return "No Finish in level";
  if (tracks.empty()) return "No Track in level";
  // With two, which one ends the race or starts the cars depends on the order of the file.
  if (finishes.size() > 1) return "More than one Finish in level";
  if (tracks.size() > 1) return "More than one Track in level";
  if (tracks[0]->parent() != &level.transform()) return "Track is not a direct child of the level";
  if (!finishes[0]->gameObject().GetComponent<FinishPickup>()) return "Finish has no FinishPickup";
  // A racing line that does not match its points would be read past their end.
  if (const TrackPath* path = tracks[0]->gameObject().GetComponent<TrackPath>();
      path && !path->offsets.empty() && path->offsets.size() != path->points.size())
    return "TrackPath has " + std::to_string(path->offsets.size()) + " offsets for " +
           std::to_string(path->points.size()) + " points";
  return {};
}
