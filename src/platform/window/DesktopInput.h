#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include <SDL.h>
#include <glm/glm.hpp>

#include "platform/input/AppEvents.h"
#include "platform/input/KeyEvents.h"

namespace platform {

// One change of the primary pointer, in pixels with the origin at the bottom left.
struct PointerChange {
  bool held;
  glm::vec2 position;
};

// What one frame's desktop events asked for.
struct DesktopFrame {
  std::vector<PointerChange> pointer;  // in the order they happened
  std::vector<AppEvent> appEvents;
  std::vector<KeyPress> keys;     // the keys tools read (F1, arrows up and down, pages, Enter)
  float wheel = 0;                // mouse-wheel notches, positive away from the user
  bool quit = false;              // the window was closed or the process was told to stop
  bool toggleFullscreen = false;  // F11 or Alt+Enter
  bool sizeChanged = false;
};

// Turns SDL's events into the game's input: the primary pointer (the left mouse button or
// the first finger, whichever came first), the steering axis of the arrow keys, A and D, a
// gamepad's left stick and d-pad, the application events, and the keys and wheel that tools
// read. It holds no window, so it
// can be fed synthetic events.
class DesktopInput {
 public:
  DesktopInput() = default;
  ~DesktopInput();
  DesktopInput(const DesktopInput&) = delete;
  DesktopInput& operator=(const DesktopInput&) = delete;

  // The window's size in SDL's units (mouse coordinates) and in pixels (the drawable).
  void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
  void Handle(const SDL_Event& event);
  // What the events since the last call asked for.
  DesktopFrame TakeFrame();
  // The steering axis, -1..1, `dt` seconds after the last call: held keys ramp toward full
  // steering (as a finger would move), a stick is read as it stands.
  float Steering(float dt);

  bool pointerHeld() const { return owner_ != Owner::None; }
  bool focused() const { return focused_; }
  size_t gamepadCount() const { return gamepads_.size(); }

 private:
  enum class Owner { None, Mouse, Finger };
  struct Gamepad {
    SDL_GameController* controller = nullptr;
    float stickX = 0;
    bool left = false;
    bool right = false;
  };

  glm::vec2 MouseToPixels(int x, int y) const;
  glm::vec2 TouchToPixels(float x, float y) const;
  void Press(Owner owner, glm::vec2 at);
  void Move(glm::vec2 at);
  void Release(glm::vec2 at);
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleWindow(const SDL_WindowEvent& window);
  void AddGamepad(int deviceIndex);
  void RemoveGamepad(SDL_JoystickID id);
  void LoseFocus();
  int KeyDirection() const;

  glm::ivec2 windowSize_{540, 960};
  glm::ivec2 drawableSize_{540, 960};
  DesktopFrame frame_;

  Owner owner_ = Owner::None;
  SDL_FingerID finger_ = 0;
  glm::vec2 lastPosition_{0};

  std::array<bool, SDL_NUM_SCANCODES> keys_{};
  float keySteering_ = 0;
  std::map<SDL_JoystickID, Gamepad> gamepads_;
  bool focused_ = true;
};

}  // namespace platform
