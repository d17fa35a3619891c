#pragma once

#include <glm/glm.hpp>

#include "race/TrackProgress.h"

// How far along the level's track the peloton's lead has come in this race, at its furthest:
// the HUD's progress bar and the loss screen's "P% of the track" read the same figure. Each
// live car's position is looked for on the stretch near where the lead was last seen, so a
// track that comes back close to itself does not make the lead jump to its other pass.
class LeadProgress {
 public:
  LeadProgress() = default;
  explicit LeadProgress(TrackProgress track) : track_(std::move(track)) {}

  bool Empty() const { return track_.Empty(); }
  // A live car's position this frame; the lead moves on when it is further along.
  void See(const glm::vec3& carPosition);
  // The furthest lead so far over the track's length, in 0..1 (0 before any car was seen).
  float Fraction() const;

 private:
  TrackProgress track_;
  float lead_ = -1;  // distance along the track of the furthest car seen
};
