#pragma once

#include <vector>

#include "platform/core/EngineService.h"

namespace platform {

// What happens to the application as a whole rather than to the pointer: the window losing
// or regaining the focus (on a phone: the app going to the background and back) and the
// player asking to go back (Escape, a phone's back button). The pause menu reads them.
enum class AppEvent { FocusLost, FocusGained, EscapePressed };

// The frame's application events. The window posts them while it reads its events at the
// input step; a test or a script may post them at any time. Posted events become this
// frame's events at this service's input step and stay readable until the next one, so
// every component sees them in the same frame, whatever its order.
class AppEvents : public EngineService {
 public:
  // The engine's events, added the first time they are asked for. The window asks for them
  // after adding itself, so what it reads in a frame's input step is seen in that frame.
  static AppEvents& Of(Engine& engine);

  void Post(AppEvent event) { pending_.push_back(event); }

  // This frame's events, in the order they happened.
  const std::vector<AppEvent>& thisFrame() const { return frame_; }
  bool HappenedThisFrame(AppEvent event) const;
  // False from a FocusLost until the next FocusGained.
  bool focused() const { return focused_; }

  void OnInput(Engine& engine) override;

 private:
  std::vector<AppEvent> pending_;
  std::vector<AppEvent> frame_;
  bool focused_ = true;
};

}  // namespace platform
