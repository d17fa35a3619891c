#pragma once

#include <vector>

#include "platform/core/EngineService.h"

namespace platform {

// The keys read one press at a time: by the tools beside the game (the scene inspector) and
// by the menus. The game itself steers through SteeringAxis and pauses through AppEvents.
// A gamepad posts them too: the d-pad as the arrows, A as Enter, B as Back.
enum class Key { F1, Up, Down, PageUp, PageDown, Enter, Left, Right, Space, Back };

// One key going down; `repeat` when the key is held and the system repeats it.
struct KeyPress {
  Key key;
  bool repeat = false;

  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// The frame's key presses and mouse-wheel turn. The window posts them while it reads its
// events at the input step; a test or a script may post them at any time. Posted input
// becomes this frame's at this service's input step and stays readable until the next one,
// so every reader sees it in the same frame, whatever its order.
class KeyEvents : public EngineService {
 public:
  // The engine's key events, added the first time they are asked for. The window asks for
  // them after adding itself, so what it reads in a frame's input step is seen in that frame.
  static KeyEvents& Of(Engine& engine);

  void Post(Key key, bool repeat = false) { pending_.push_back({key, repeat}); }
  // Notches of the wheel: positive turned away from the user (scroll up), negative toward.
  void PostWheel(float notches) { pendingWheel_ += notches; }

  // This frame's presses, repeats included, in the order they happened.
  const std::vector<KeyPress>& thisFrame() const { return frame_; }
  // Whether the key went down this frame (a repeat of a held key does not count).
  bool PressedThisFrame(Key key) const;
  // This frame's presses of the key, repeats included (held arrow keys walk a list).
  int CountThisFrame(Key key) const;
  float wheelThisFrame() const { return frameWheel_; }

  void OnInput(Engine& engine) override;

 private:
  std::vector<KeyPress> pending_;
  std::vector<KeyPress> frame_;
  float pendingWheel_ = 0;
  float frameWheel_ = 0;
};

}  // namespace platform
