/*
 * Moves posted events into the current frame and derives the focus from them.
 */
#include "platform/input/AppEvents.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace platform {

AppEvents& AppEvents::Of(Engine& engine) {
  return engine.GetOrAddService<AppEvents>();
}

bool AppEvents::HappenedThisFrame(AppEvent event) const {
  return std::find(frame_.begin(), frame_.end(), event) != frame_.end();
}

void AppEvents::OnInput(Engine&) {
  frame_.clear();
  frame_.swap(pending_);
  // Order decides: FocusLost then FocusGained in one frame ends focused, though both stay
  // readable.
  for (AppEvent event : frame_) {
    if (event == AppEvent::FocusLost) focused_ = false;
    if (event == AppEvent::FocusGained) focused_ = true;
  }
}

}  // namespace platform
