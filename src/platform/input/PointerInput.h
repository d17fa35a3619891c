#pragma once

#include <memory>

#include "platform/core/EngineService.h"
#include "platform/input/Pointer.h"

namespace platform {

// The engine's pointer: at the input step of every frame it clears last frame's press and
// release flags and lets the input source (the window, a script, the autopilot) update the
// state from the frame's events. Without a source the pointer stays where it is.
class PointerInput : public EngineService {
 public:
  // The engine's pointer, added to it the first time it is asked for (so it runs before the
  // services that read it).
  static PointerInput& Of(Engine& engine);

  PointerState& state() { return state_; }
  const PointerState& state() const { return state_; }
  void SetSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }
  InputSource* source() const { return source_.get(); }

  void OnInput(Engine& engine) override;

 private:
  PointerState state_;
  std::unique_ptr<InputSource> source_;
};

}  // namespace platform
