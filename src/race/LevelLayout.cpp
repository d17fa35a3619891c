#include "race/LevelLayout.h"

#include <sstream>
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

std::string Point(const glm::vec3& p) {
  std::ostringstream text;
  text << '[' << p.x << ", " << p.y << ", " << p.z << ']';
  return text.str();
}

// A path the autopilot and the progress bar can follow: a start and an end at least, and no
// segment of zero length (its direction is undefined).
std::string PointsFault(const TrackPath& path) {
  const auto& points = path.points;
  if (points.size() < 2)
    return "TrackPath has " + std::to_string(points.size()) +
           (points.size() == 1 ? " point" : " points") + "; it needs at least 2, start first";
  for (size_t i = 1; i < points.size(); ++i)
    if (glm::distance(points[i - 1], points[i]) < 1e-4f)
      return "TrackPath points " + std::to_string(i - 1) + " and " + std::to_string(i) +
             " are the same point " + Point(points[i]) + "; remove one";
  return {};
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
  const TrackPath* path = tracks[0]->gameObject().GetComponent<TrackPath>();
  if (!path) return {};
  if (std::string fault = PointsFault(*path); !fault.empty()) return fault;
  // A racing line that does not match its points would be read past their end.
  if (!path->offsets.empty() && path->offsets.size() != path->points.size())
    return "TrackPath has " + std::to_string(path->offsets.size()) + " offsets for " +
           std::to_string(path->points.size()) + " points";
  return {};
}
